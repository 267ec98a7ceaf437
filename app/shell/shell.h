#ifndef SHELL_H
#define SHELL_H

// Process-wide state and utilities of the program shell.

#include <windows.h>

#include <cstdint>

#include "apiresult.h"
#include "resource.h"

extern HINSTANCE g_hInst;
extern HWND m_hwndMainWnd;
extern bool IsBusy;
extern bool IsWelcomeShown;
extern uint32_t TimeOfLastChange;

void Get_Exe_Directory(char* path, int size);
void Set_Current_Directory_To_Exe();
void Open_Document(const char* url);
bool File_Exists(const char* filename);

#endif
