/*
 * Passes the command line to BrevaltoMain, whose result becomes the process's exit status.
 */
#include "shell/Application.h"

int main(int argc, char** argv)
{
    return BrevaltoMain(argc, argv);
}
