#ifndef HISTORYCOMMANDS_H
#define HISTORYCOMMANDS_H

#include <string>

// The History on the command line: "history" lists it newest first (number,
// date and time, seed, code, file, the one shown; --json for scripts), "set"
// puts one back on the desktop by Previous's rules, "delete" moves one to the
// freedesktop trash. argv[1] is the command; an exit code.
// What the commands take from the rest of the program, passed in.
struct SHistoryHooks {
  // Sets the saved picture folder/name (a name of History's pattern whose
  // Seed text matches) on the running desktop by Previous's rules and prints
  // what Previous prints; an exit code.
  int (*Set_Saved_Picture)(const std::string& folder, const std::string& name);
  // The commands' one way of saying what failed or was used wrongly.
  int (*Failed)(const std::string& reason);
  int (*Usage_Error)(const std::string& message, const char* usage);
  bool (*Wants_Help)(int argc, char** argv);
};

int Run_History_Command(int argc, char** argv, const SHistoryHooks& hooks);

#endif
