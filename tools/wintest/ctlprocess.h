#ifndef CTLPROCESS_H
#define CTLPROCESS_H

extern const char* const PROCESS_USAGE;

// Runs one of the process-figure commands; -1 when the command is not one of them.
int Process_Command(const char* command, int n, char** args);

#endif
