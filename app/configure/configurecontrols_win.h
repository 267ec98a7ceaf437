#ifndef CONFIGURECONTROLS_WIN_H
#define CONFIGURECONTROLS_WIN_H

#include <windows.h>

// The dialog procedure of the Settings page.
INT_PTR CALLBACK Controls_Page_Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

#endif
