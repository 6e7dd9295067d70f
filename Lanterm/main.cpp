/*
 * Passes the command line on and returns runTerminal's result as exit code.
 */
#include "TerminalMain.h"

int main(int argc, char *argv[])
{
    return runTerminal(argc, argv);
}
