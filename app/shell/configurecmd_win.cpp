#include "configurecmd_win.h"

#include "configure_win.h"
#include "help.h"
#include "qlassert.h"
#include "settings.h"
#include "shellstate_win.h"
#include "wallpaper.h"

bool IsConfigureOpen = false;

void Open_Configure(HWND hWnd, int page)
{
  QL_ASSERT(hWnd != NULL);
  CurrentConfigureSheet.Set_Value(page);
  // A second request while the modal sheet runs only switches its page.
  if (IsConfigureOpen) {
    Select_Configure_Page(page);
    return;
  }
  IsConfigureOpen = true;
  const SConfigureHost host = {g_hInst, Open_Help, Change_Wallpaper, Get_Home_Page_Url};
  Run_Configure_Sheet(host);
  IsConfigureOpen = false;
}

void Open_Configure_Where_Left(HWND hWnd)
{
  // Every request stores its page first, so the remembered page can only count
  // where no page is asked for: an open sheet still goes to the Introduction.
  Open_Configure(hWnd, IsConfigureOpen ? PAGE_INTRODUCTION : CurrentConfigureSheet.Get_Value());
}
