#ifndef COMMANDS_H
#define COMMANDS_H

#include <string>

// The program's subcommands. Exit codes are the renderer's: 0 done, 1 failed,
// 2 wrong use (EXIT_DONE, EXIT_FAILED, EXIT_USAGE).

// argv[0] is the program, argv[1] the subcommand.
int Run_Skyloom(int argc, char** argv);

// For the History commands: sets the saved picture folder/name (a name of
// History's pattern whose Seed text matches) on the running desktop by
// Previous's rules and prints what Previous prints; an exit code.
int Set_Saved_Picture(const std::string& folder, const std::string& name);
// The commands' one way of saying what failed or was used wrongly.
int Command_Failed(const std::string& reason);
int Command_Usage_Error(const std::string& message, const char* usage);
bool Command_Wants_Help(int argc, char** argv);

#endif
