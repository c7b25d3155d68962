// Rondelay: one die, one roll per click.

#include "form1.h"
#include "program.h"

int main()
{
    return die::runProgram<rondelay::Form1>("rondelay");
}
