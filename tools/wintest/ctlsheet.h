#ifndef CTLSHEET_H
#define CTLSHEET_H

// ctl commands for the configuration sheet; each takes its argument count and
// arguments and returns the exit code.
int Run_Tabs(int n, char** args);
int Run_Current_Page(int n, char** args);
int Run_Combo(int n, char** args);
int Run_Rect(int n, char** args);
int Run_Gdi_Count(int n, char** args);
int Run_Registry_Get(int n, char** args);
int Run_Sheet_Cycles(int n, char** args);

#endif
