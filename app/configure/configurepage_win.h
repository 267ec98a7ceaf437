#ifndef CONFIGUREPAGE_WIN_H
#define CONFIGUREPAGE_WIN_H

// What every page of the configuration sheet shares.

#include <windows.h>

#include "registryfloat.h"

void Set_Dlg_Item_Text_Id(HWND hdlg, int control_id, int text_id);

// Deletes the bitmaps that the page's picture controls loaded; called when the page is destroyed.
void Release_Page_Bitmaps(HWND page);

// The sheet's notifications, the same on every page: becoming active remembers
// the page and refreshes its texts; help opens the help page.
INT_PTR On_Page_Notify(UINT code, int page, void (*set_page_texts)());

void Init_Slider(HWND hwnd, int slider_id, const CRegistryFloat& setting);
void Read_Slider(HWND hwnd, int slider_id, CRegistryFloat& setting);

#endif
