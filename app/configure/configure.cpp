/*
 * Builds and runs a three-page property sheet and gives the page procedures shared helpers for
 * texts, sliders, notifications and pictures. PAGES ties an index to a template, a title and a
 * procedure, and the same index serves as stored page, start page and tab number.
 * Run_Configure_Sheet blocks until the sheet closes; meanwhile the callback publishes the window
 * in HwndPropertiesSheet. Select_Configure_Page and Set_Tab_Titles assert that handle, so they can
 * only be used after the callback has run.
 */
#include "configure.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstdio>

#include "configurepages.h"
#include "qlassert.h"
#include "resource.h"
#include "settings.h"
#include "shell.h"
#include "stringtable.h"
#include "tray.h"

HWND HwndPropertiesSheet = NULL;

namespace {

const char* const SHEET_CAPTION = " Skyloom - Astronomical Wallpaper Generator";
const int OK_BUTTON_SHIFT = 106;
const int PAGE_COUNT = 3;

struct SPageInfo {
  int TemplateId;
  int TitleKey;
  DLGPROC Proc;
};

// The row order must match PAGE_INTRODUCTION, PAGE_SETTINGS and PAGE_OTHER_PRODUCTS, since a row's
// index is its page number.
const SPageInfo PAGES[PAGE_COUNT] = {
    {IDD_DLG_INTRO, T_INTRODUCTION, Intro_Page_Proc},
    {IDD_DLG_CONTROLS, T_SETTINGS, Controls_Page_Proc},
    {IDD_DLG_CROSSPROMOTE, T_OTHERPRODUCTS, Cross_Promote_Page_Proc},
};

// The sheet itself starts on the first page when the stored page is not one of ours.
int Start_Page()
{
  int page = CurrentConfigureSheet.Get_Value();
  // With three pages a stored 2 is kept, while 3 or -1 gives page 0.
  return (page >= 0 && page < PAGE_COUNT) ? page : PAGE_INTRODUCTION;
}

}  // namespace

void Run_Configure_Sheet()
{
  UCC.Increment();
  QL_ASSERT(g_hInst != NULL);

  // Local storage is enough for the pages and the header, because this sheet is modal and
  // PropertySheet returns only after it closes. Zeroing leaves the unused fields null.
  PROPSHEETPAGE pages[PAGE_COUNT] = {};
  for (int i = 0; i < PAGE_COUNT; i++) {
    pages[i].dwSize = sizeof(PROPSHEETPAGE);
    pages[i].dwFlags = PSP_USETITLE | PSP_HASHELP;
    pages[i].hInstance = g_hInst;
    pages[i].pszTemplate = MAKEINTRESOURCE(PAGES[i].TemplateId);
    pages[i].pszTitle = CStringTable::Get_Text(PAGES[i].TitleKey);
    pages[i].pfnDlgProc = PAGES[i].Proc;
  }

  PROPSHEETHEADER header = {};
  header.dwSize = sizeof(PROPSHEETHEADER);
  // PSH_PROPSHEETPAGE makes the sheet read the ppsp array instead of page handles, and without
  // PSH_USECALLBACK pfnCallback would be ignored.
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_USECALLBACK | PSH_HASHELP;
  header.hwndParent = NULL;
  header.hInstance = g_hInst;
  header.pszCaption = SHEET_CAPTION;
  header.nPages = PAGE_COUNT;
  header.nStartPage = Start_Page();
  header.ppsp = pages;
  header.pfnCallback = Property_Sheet_Callback;
  ::PropertySheet(&header);
}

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
    // GetWindowRect gives screen coordinates, but a child is placed in its parent's client
    // coordinates. A button at client x 300 ends up at 194.
    POINT top_left = {rect.left, rect.top};
    ::ScreenToClient(hwnd, &top_left);
    ::SetWindowPos(ok, NULL, top_left.x - OK_BUTTON_SHIFT, top_left.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
  }
  return 0;
}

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
    // TCITEM takes a writable pointer, so the text is copied first; anything beyond 999 characters
    // is cut.
    char title[1000];
    ::snprintf(title, sizeof(title), "%s", CStringTable::Get_Text(PAGES[i].TitleKey));
    TCITEM item = {};
    item.mask = TCIF_TEXT;
    item.pszText = title;
    ::SendMessage(htab, TCM_SETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  // Shorter titles leave the ends of longer ones behind unless the whole strip repaints.
  ::InvalidateRect(htab, NULL, TRUE);
}

namespace {

BOOL CALLBACK Release_Bitmap_Of_Child(HWND child, LPARAM)
{
  char class_name[16] = "";
  ::GetClassName(child, class_name, sizeof(class_name));
  LONG_PTR style = ::GetWindowLongPtr(child, GWL_STYLE);
  // The low style bits hold one type number rather than separate flags, so they are masked and
  // compared as a whole.
  if (::lstrcmpi(class_name, "Static") == 0 && (style & SS_TYPEMASK) == SS_BITMAP) {
    // Setting a null image returns the bitmap in use, so the control has let go of it before it is
    // deleted.
    HGDIOBJ bitmap = reinterpret_cast<HGDIOBJ>(::SendMessage(child, STM_SETIMAGE, IMAGE_BITMAP, 0));
    if (bitmap != NULL) {
      ::DeleteObject(bitmap);
    }
  }
  return TRUE;
}

}  // namespace

// A picture control loads its bitmap from the template but leaves it behind
// when it is destroyed; without this every opening of the sheet would keep
// the banner and the product pictures.
void Release_Page_Bitmaps(HWND page)
{
  ::EnumChildWindows(page, Release_Bitmap_Of_Child, 0);
}

void Set_Dlg_Item_Text_Id(HWND hdlg, int control_id, int text_id)
{
  QL_ASSERT(hdlg != NULL);
  QL_ASSERT((text_id >= 0) && (text_id < T_COUNT));
  HWND hwnd = ::GetDlgItem(hdlg, control_id);
  QL_ASSERT(hwnd != NULL);
  ::SetWindowText(hwnd, CStringTable::Get_Text(text_id));
}

INT_PTR On_Page_Notify(UINT code, int page, void (*set_page_texts)())
{
  switch (code) {
    case PSN_SETACTIVE:
      // Start_Page reads this value at the next opening, which brings back the page shown last.
      // Setting the texts on activation picks up a language changed on another page.
      CurrentConfigureSheet.Set_Value(page);
      set_page_texts();
      return FALSE;
    case PSN_HELP:
      Open_Help();
      return FALSE;
    default:
      return TRUE;
  }
}

// The range is set before the position, because a trackbar limits a position to the range it
// currently has. Only the second message asks for a redraw.
void Init_Slider(HWND hwnd, int slider_id, const CRegistryFloat& setting)
{
  QL_ASSERT(hwnd != NULL);
  HWND h_slider = ::GetDlgItem(hwnd, slider_id);
  QL_ASSERT(h_slider != NULL);
  ::SendMessage(h_slider, TBM_SETRANGE, FALSE, MAKELPARAM(0, SLIDER_RANGE));
  ::SendMessage(h_slider, TBM_SETPOS, TRUE, Factor_To_Slider_Position(setting.Get_Value()));
}

// Reverses Init_Slider: the position is turned back into a factor before it is stored.
void Read_Slider(HWND hwnd, int slider_id, CRegistryFloat& setting)
{
  QL_ASSERT(hwnd != NULL);
  HWND h_slider = ::GetDlgItem(hwnd, slider_id);
  QL_ASSERT(h_slider != NULL);
  int position = static_cast<int>(::SendMessage(h_slider, TBM_GETPOS, 0, 0));
  setting.Set_Value(Slider_Position_To_Factor(position));
}
