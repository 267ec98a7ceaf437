#ifndef CONFIGUREINTRO_WIN_H
#define CONFIGUREINTRO_WIN_H

#include <windows.h>

// The dialog procedure of the Introduction page.
INT_PTR CALLBACK Intro_Page_Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

#endif
