#ifndef TRAYDATA_H
#define TRAYDATA_H

#include <windows.h>
#include <shellapi.h>

const UINT TRAY_ICON_ID = 1;
// The notification area shows at most this many characters of a tip.
const int MAX_TIP_LENGTH = 63;

// The first (version 1) form of the icon data: window, id 1, the callback message,
// the icon and the tip, cut to 63 characters. Every other field is zero.
void Fill_Tray_Icon_Data(NOTIFYICONDATAA* data, HWND hwnd, HICON icon, const char* tip);

// Loads the tray menu resource and puts in the texts of the current language;
// the caller destroys the result. Its first popup is the tray menu.
HMENU Load_Tray_Menu();

#endif
