#ifndef CONFIGURE_H
#define CONFIGURE_H

#include <windows.h>

// Page indices of the configuration sheet (the value of CurrentConfigureSheet).
const int PAGE_INTRODUCTION = 0;
const int PAGE_SETTINGS = 1;
const int PAGE_OTHER_PRODUCTS = 2;

extern HWND HwndPropertiesSheet;

void Run_Configure_Sheet();
void Select_Configure_Page(int page);
void Set_Tab_Titles();
void Set_Dlg_Item_Text_Id(HWND hdlg, int control_id, int text_id);

#endif
