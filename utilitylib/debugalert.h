#ifndef DEBUGALERT_H
#define DEBUGALERT_H

// Tells of a failed check: the line goes to stderr (which a GUI program started
// from the desktop does not have) and, on Windows, to the debugger channel with
// a beep, so that tests can tell which check fired and a user hears it.
void Debug_Alert(const char* report_line);

#endif
