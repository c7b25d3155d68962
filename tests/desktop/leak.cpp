// A program that loses memory, for sanitizer-report.sh: LeakSanitizer
// reports it at exit and fails the process.

int *volatile lost;

int main()
{
    lost = new int[8];
    lost = nullptr;
}
