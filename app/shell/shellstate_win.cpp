/*
 * Defines the shell's shared globals with their values before start-up.
 */
#include "shellstate_win.h"

HINSTANCE g_hInst = NULL;
HWND m_hwndMainWnd = NULL;
bool IsBusy = false;
bool IsWelcomeShown = false;
uint32_t TimeOfLastChange = 0;
