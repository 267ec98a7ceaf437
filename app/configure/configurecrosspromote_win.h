#ifndef CONFIGURECROSSPROMOTE_WIN_H
#define CONFIGURECROSSPROMOTE_WIN_H

#include <windows.h>

// The dialog procedure of the Other products page.
INT_PTR CALLBACK Cross_Promote_Page_Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

#endif
