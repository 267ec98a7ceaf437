#ifndef CONFIGURECMD_WIN_H
#define CONFIGURECMD_WIN_H

// Opening the configuration sheet from the tray menu or the command line.

#include <windows.h>

extern bool IsConfigureOpen;

// Opens the sheet on page, or switches an open sheet to it.
void Open_Configure(HWND hWnd, int page);
// The product's own menu item and "-CONFIGURE": the sheet opens on the page
// it was closed on; an open sheet switches to the Introduction page.
void Open_Configure_Where_Left(HWND hWnd);

#endif
