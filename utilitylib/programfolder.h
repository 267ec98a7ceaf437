#ifndef PROGRAMFOLDER_H
#define PROGRAMFOLDER_H

// The folder of the running program's file.

// path receives the folder without a trailing backslash, or "" when the
// module path does not fit into size characters.
void Get_Exe_Directory(char* path, int size);
// Makes that folder the current directory; does nothing when it is unknown.
void Set_Current_Directory_To_Exe();

#endif
