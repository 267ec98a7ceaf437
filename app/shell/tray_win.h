#ifndef TRAY_WIN_H
#define TRAY_WIN_H

// The program's icon in the notification area.

#include <windows.h>
#include <shellapi.h>

const UINT WM_TRAYICON = WM_USER + 101;
const UINT TRAY_ICON_ID = 1;
// The notification area shows at most this many characters (UTF-16 units) of a tip.
const int MAX_TIP_LENGTH = 63;

// The first (version 1) form of the wide icon data: window, id 1, the callback
// message, the icon and the tip (UTF-8), cut to 63 characters. Every other field is zero.
void Fill_Tray_Icon_Data(NOTIFYICONDATAW* data, HWND hwnd, HICON icon, const char* tip);

void Add_Tray_Icon();
void Delete_Tray_Icon();
void Modify_Tray_Icon(int icon_id, const char* tip);
// A balloon from the icon: the product name as its title, text below, with the
// warning sign. The notification area shows at most 255 characters of text.
void Show_Tray_Balloon(const wchar_t* text);
// Puts the icon back after the notification area was recreated.
void Restore_Tray_Icon();

#endif
