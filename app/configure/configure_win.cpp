/*
 * Runs the configuration dialog as a modal property sheet and gives its pages access to what they
 * share. Run_Configure_Sheet publishes the caller's host, builds the pages from one table and
 * blocks in PropertySheetW. While that call runs, the callback records the sheet's window and
 * arranges its buttons, and the pages reach back through Configure_Host, Select_Configure_Page and
 * Set_Tab_Titles. The latter two need the recorded window, so they follow the callback.
 */
#include "configure_win.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstdio>

#include "configurecontrols_win.h"
#include "configurecrosspromote_win.h"
#include "configureintro_win.h"
#include "qlassert.h"
#include "resource.h"
#include "settings.h"
#include "stringtable.h"

HWND HwndPropertiesSheet = NULL;

namespace {

// Points at the caller's struct, not at a copy, and is set only while PropertySheetW runs.
const SConfigureHost* Host = NULL;

int CALLBACK Property_Sheet_Callback(HWND hwnd, UINT message, LPARAM);

const wchar_t* const SHEET_CAPTION = L" Skyloom - Astronomical Wallpaper Generator";
const int OK_BUTTON_SHIFT = 106;
const int PAGE_COUNT = 3;

struct SPageInfo {
  int TemplateId;
  int TitleKey;
  DLGPROC Proc;
};

// The order must match the PAGE_ constants, because an index here is also the tab position and the
// stored page number.
const SPageInfo PAGES[PAGE_COUNT] = {
    {IDD_DLG_INTRO, T_INTRODUCTION, Intro_Page_Proc},
    {IDD_DLG_CONTROLS, T_SETTINGS, Controls_Page_Proc},
    {IDD_DLG_CROSSPROMOTE, T_OTHERPRODUCTS, Cross_Promote_Page_Proc},
};

// The sheet itself starts on the first page when the stored page is not one of ours.
int Start_Page()
{
  int page = CurrentConfigureSheet.Get_Value();
  // With three pages, a stored 2 is kept, while 3 or -1 gives PAGE_INTRODUCTION.
  return (page >= 0 && page < PAGE_COUNT) ? page : PAGE_INTRODUCTION;
}

}  // namespace

void Run_Configure_Sheet(const SConfigureHost& host)
{
  UCC.Increment();
  QL_ASSERT(host.Instance != NULL);
  // Set before the sheet opens, since a page already asks for the host while handling
  // WM_INITDIALOG.
  Host = &host;

  // A wide sheet makes wide pages, whose controls show every language's letters.
  PROPSHEETPAGEW pages[PAGE_COUNT] = {};
  for (int i = 0; i < PAGE_COUNT; i++) {
    pages[i].dwSize = sizeof(PROPSHEETPAGEW);
    pages[i].dwFlags = PSP_USETITLE | PSP_HASHELP;
    pages[i].hInstance = host.Instance;
    pages[i].pszTemplate = MAKEINTRESOURCEW(PAGES[i].TemplateId);
    pages[i].pszTitle = CStringTable::Get_Wide_Text(PAGES[i].TitleKey);
    pages[i].pfnDlgProc = PAGES[i].Proc;
  }

  PROPSHEETHEADERW header = {};
  header.dwSize = sizeof(PROPSHEETHEADERW);
  // PSH_PROPSHEETPAGE makes the sheet read ppsp as an array of page structures, and without
  // PSH_USECALLBACK pfnCallback would be ignored.
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_USECALLBACK | PSH_HASHELP;
  header.hwndParent = NULL;
  header.hInstance = host.Instance;
  header.pszCaption = SHEET_CAPTION;
  header.nPages = PAGE_COUNT;
  header.nStartPage = Start_Page();
  header.ppsp = pages;
  header.pfnCallback = Property_Sheet_Callback;
  ::PropertySheetW(&header);
  Host = NULL;
}

const SConfigureHost& Configure_Host()
{
  QL_ASSERT(Host != NULL);
  return *Host;
}

namespace {

int CALLBACK Property_Sheet_Callback(HWND hwnd, UINT message, LPARAM)
{
  // Newer common controls also call back with a window when a button is
  // pressed; the buttons are arranged once, at initialisation.
  if (hwnd == NULL || message != PSCB_INITIALIZED) {
    return 0;
  }
  HwndPropertiesSheet = hwnd;

  HWND cancel = ::GetDlgItem(hwnd, IDCANCEL);
  if (cancel != NULL) {
    ::EnableWindow(cancel, FALSE);
    ::ShowWindow(cancel, SW_HIDE);
  }
  HWND ok = ::GetDlgItem(hwnd, IDOK);
  if (ok != NULL) {
    RECT rect;
    ::GetWindowRect(ok, &rect);
    // GetWindowRect answers in screen coordinates but a child window is placed in its parent's
    // client coordinates, hence the conversion. A button at client x 300 moves to 194.
    POINT top_left = {rect.left, rect.top};
    ::ScreenToClient(hwnd, &top_left);
    ::SetWindowPos(ok, NULL, top_left.x - OK_BUTTON_SHIFT, top_left.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
  }
  return 0;
}

}  // namespace

void Select_Configure_Page(int page)
{
  QL_ASSERT(HwndPropertiesSheet != NULL);
  ::SendMessage(HwndPropertiesSheet, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
}

void Set_Tab_Titles()
{
  QL_ASSERT(HwndPropertiesSheet != NULL);
  HWND htab = reinterpret_cast<HWND>(::SendMessage(HwndPropertiesSheet, PSM_GETTABCONTROL, 0, 0));
  QL_ASSERT(htab != NULL);
  for (int i = 0; i < PAGE_COUNT; i++) {
    // TCITEMW takes a writable pointer, so the title goes through a local buffer, cut to MAX_TEXT
    // - 1 characters if longer.
    wchar_t title[MAX_TEXT];
    ::lstrcpynW(title, CStringTable::Get_Wide_Text(PAGES[i].TitleKey), MAX_TEXT);
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = title;
    ::SendMessageW(htab, TCM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  // Shorter titles leave the ends of longer ones behind unless the whole strip repaints.
  ::InvalidateRect(htab, NULL, TRUE);
}
