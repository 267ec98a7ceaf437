#ifndef CTLPROCESS_H
#define CTLPROCESS_H

// ctl commands for what a process holds and for texts that only the wide
// functions give whole; each takes its argument count and arguments and
// returns the exit code.
int Run_Figures(int n, char** args);
int Run_Registry_Text(int n, char** args);
int Run_Wallpaper(int n, char** args);
int Run_Local_App_Data(int n, char** args);
int Run_Environment(int n, char** args);

#endif
