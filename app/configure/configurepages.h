#ifndef CONFIGUREPAGES_H
#define CONFIGUREPAGES_H

// Page procedures of the configuration sheet and the slider helpers they share.

#include <windows.h>

#include "registryfloat.h"
#include "sliderscale.h"

INT_PTR CALLBACK Intro_Page_Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK Controls_Page_Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK Cross_Promote_Page_Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

int CALLBACK Property_Sheet_Callback(HWND hwnd, UINT message, LPARAM lParam);

// Deletes the bitmaps that the page's picture controls loaded; called when the page is destroyed.
void Release_Page_Bitmaps(HWND page);

// The sheet's notifications, the same on every page: becoming active remembers
// the page and refreshes its texts; help opens the help page.
INT_PTR On_Page_Notify(UINT code, int page, void (*set_page_texts)());

void Init_Slider(HWND hwnd, int slider_id, const CRegistryFloat& setting);
void Read_Slider(HWND hwnd, int slider_id, CRegistryFloat& setting);

#endif
