#ifndef TRAY_H
#define TRAY_H

#include <windows.h>

#include <cstdint>

const UINT WM_TRAYICON = WM_USER + 101;

extern bool IsConfigureOpen;
extern int32_t AffiliateNumber;

void Add_Tray_Icon();
void Delete_Tray_Icon();
void Modify_Tray_Icon(int icon_id, const char* tip);
void Show_Tray_Menu(HWND hWnd);
LRESULT CALLBACK Main_Window_Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void Open_Configure(HWND hWnd, int page);
// The product's own menu item and "-CONFIGURE": the sheet opens on the page
// it was closed on; an open sheet switches to the Introduction page.
void Open_Configure_Where_Left(HWND hWnd);
void Open_Help();
void Get_Home_Page_Url(char* url, int size);
void Parse_Affiliate_Number();

#endif
