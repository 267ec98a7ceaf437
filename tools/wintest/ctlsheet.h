#ifndef CTLSHEET_H
#define CTLSHEET_H

extern const char* const SHEET_USAGE;

// Runs one of the property-sheet commands; -1 when the command is not one of them.
int Sheet_Command(const char* command, int n, char** args);

#endif
