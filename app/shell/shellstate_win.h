#ifndef SHELLSTATE_WIN_H
#define SHELLSTATE_WIN_H

// Process-wide state of the program shell.

#include <windows.h>

#include <cstdint>

extern HINSTANCE g_hInst;
extern HWND m_hwndMainWnd;
extern bool IsBusy;
extern bool IsWelcomeShown;
extern uint32_t TimeOfLastChange;

#endif
