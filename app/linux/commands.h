#ifndef COMMANDS_H
#define COMMANDS_H

// The program's subcommands. Exit codes are the renderer's: 0 done, 1 failed,
// 2 wrong use (EXIT_DONE, EXIT_FAILED, EXIT_USAGE).

// argv[0] is the program, argv[1] the subcommand.
int Run_Skyloom(int argc, char** argv);

#endif
