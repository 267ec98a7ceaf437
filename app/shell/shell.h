#ifndef SHELL_H
#define SHELL_H

// Process-wide state and utilities of the program shell.

#include <windows.h>

#include <cstdint>

#include "resource.h"

extern HINSTANCE g_hInst;
extern HWND m_hwndMainWnd;
extern bool IsBusy;
extern bool IsWelcomeShown;
extern uint32_t TimeOfLastChange;

// Returns result when it differs from failure_value; otherwise shows
// "%s failed: Error %u." and ends the process with exit code 1.
intptr_t Check_Api_Result(intptr_t result, intptr_t failure_value, const char* function_name);

// Paths are UTF-8; the system is asked through its wide functions.
void Get_Exe_Directory(char* path, int size);
void Set_Current_Directory_To_Exe();
void Open_Document(const char* url);
bool File_Exists(const char* filename);

#endif
