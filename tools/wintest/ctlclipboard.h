#ifndef CTLCLIPBOARD_H
#define CTLCLIPBOARD_H

// The clipboard and typed text, as a user would handle them.
int Run_Clipboard(int n, char** args);
int Run_Hold_Clipboard(int n, char** args);
int Run_Set_Text(int n, char** args);

#endif
