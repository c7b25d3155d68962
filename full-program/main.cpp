// Rondelay Adv: roll once or many times, keep the list, test the die.

#include "form1.h"
#include "program.h"

int main()
{
    return die::runProgram<rondelayadv::Form1>("rondelay-adv");
}
