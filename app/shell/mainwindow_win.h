#ifndef MAINWINDOW_WIN_H
#define MAINWINDOW_WIN_H

// The hidden main window: it receives the tray icon's messages and the commands.

#include <windows.h>

const char* const MAIN_WINDOW_CLASS = "SkyloomWindowClass";
const char* const MAIN_WINDOW_TITLE = "Skyloom";

void Register_Window_Class();
// Creates the hidden, screen-sized main window into m_hwndMainWnd.
void Create_Main_Window();
LRESULT CALLBACK Main_Window_Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

#endif
