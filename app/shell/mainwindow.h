#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <windows.h>

const char* const MAIN_WINDOW_CLASS = "SkyloomWindowClass";
const char* const MAIN_WINDOW_TITLE = "Skyloom";

void Register_Window_Class();
// Creates the hidden, screen-sized main window into m_hwndMainWnd.
void Create_Main_Window();
// Puts the icon back after the notification area was recreated.
void Restore_Tray_Icon();

#endif
