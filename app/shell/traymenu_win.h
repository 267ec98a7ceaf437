#ifndef TRAYMENU_WIN_H
#define TRAYMENU_WIN_H

// The menu of the notification-area icon.

#include <windows.h>

// Loads the tray menu resource and puts in the texts of the current language;
// the caller destroys the result. Its first popup is the tray menu.
HMENU Load_Tray_Menu();

// Shows the menu at the cursor; the chosen command goes to hWnd.
void Show_Tray_Menu(HWND hWnd);

#endif
