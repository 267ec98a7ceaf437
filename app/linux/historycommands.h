#ifndef HISTORYCOMMANDS_H
#define HISTORYCOMMANDS_H

// The History on the command line: "history" lists it newest first (number,
// date and time, seed, code, file, the one shown; --json for scripts), "set"
// puts one back on the desktop by Previous's rules, "delete" moves one to the
// freedesktop trash. argv[1] is the command; an exit code.
int Run_History_Command(int argc, char** argv);

#endif
