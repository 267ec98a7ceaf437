#ifndef CONFIGURE_WIN_H
#define CONFIGURE_WIN_H

// The configuration sheet: three pages in a modal property sheet.

#include <windows.h>

// Page indices of the configuration sheet (the value of CurrentConfigureSheet).
const int PAGE_INTRODUCTION = 0;
const int PAGE_SETTINGS = 1;
const int PAGE_OTHER_PRODUCTS = 2;

// What the sheet asks of the program that opens it.
struct SConfigureHost {
  HINSTANCE Instance;  // holds the page templates
  void (*Open_Help)();
  void (*Change_Wallpaper)();
  void (*Get_Home_Page_Url)(char* url, int size);
};

extern HWND HwndPropertiesSheet;

// Runs the sheet until it is closed; host stays valid until then.
void Run_Configure_Sheet(const SConfigureHost& host);
// The host of the running sheet, for its pages.
const SConfigureHost& Configure_Host();
void Select_Configure_Page(int page);
void Set_Tab_Titles();

#endif
