#ifndef HISTORYWINDOW_WIN_H
#define HISTORYWINDOW_WIN_H

// The History window: every History picture as a thumbnail, newest first,
// with its date and time and the one on the desktop marked; buttons set one
// as the wallpaper (Previous's rules), keep it, copy its scene code, move it
// to the Recycle Bin or open the folder. It is modeless: the idle loop and its
// schedule go on while it is open, and a change adds its picture. Thumbnails
// are read off the window's thread; a file that cannot be read shows as such.

#include <windows.h>

// Posted to the window by its readers: a thumbnail is ready (wParam the round).
const UINT WM_HISTORY_THUMB = WM_APP + 41;
// Sent to the window: how many pictures it lists (wParam 0), how many of them
// are read (wParam 1, finished or failed), the selected one's place (wParam 2,
// -1 for none), how many are shown from the thumbnail stored in their file
// (wParam 3; the others were decoded whole).
const UINT WM_HISTORY_QUERY = WM_APP + 42;
// Sent to the window: the state of the picture at place wParam: -1 none, 0 not
// read yet, 1 shown, 2 cannot be shown; plus 4 when it is on the desktop.
const UINT WM_HISTORY_ITEM = WM_APP + 43;
// Posted to the window when History or the picture shown changed.
const UINT WM_HISTORY_REFRESH = WM_APP + 44;

const int IDC_HISTORY_LIST = 4101;
const int IDC_HISTORY_SET = 4102;
const int IDC_HISTORY_KEEP = 4103;
const int IDC_HISTORY_COPY = 4104;
const int IDC_HISTORY_DELETE = 4105;
const int IDC_HISTORY_FOLDER = 4106;

// Opens the window, or brings the open one to the front.
void Open_History_Window(HWND owner);
bool Is_History_Window_Open();
// The window's keys and dialog navigation, for the idle loop: true when the
// message was the window's and is handled.
bool History_Window_Message(MSG* message);

#endif
