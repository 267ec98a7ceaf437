#ifndef TOOLWINDOW_WIN_H
#define TOOLWINDOW_WIN_H

// What the program's own windows (the chooser, the History window) share: a
// window class with the program's icon on the dialog face, and sizes that
// follow the display's scaling.

#include <windows.h>

// Registers the class once per process; true when it is there.
bool Register_Tool_Window_Class(const wchar_t* class_name, WNDPROC procedure);
// The display's scaling against 96 dpi (1.0, 1.5, 2.0 ...).
double Display_Scale();
// The system's message font, which the caller deletes; metrics receives the
// non-client metrics it comes from.
HFONT Create_Message_Font(NONCLIENTMETRICSW* metrics);

#endif
