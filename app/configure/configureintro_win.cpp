// The Introduction page: banner, version, links and the interface language.

#include "configureintro_win.h"

#include <windows.h>
#include <prsht.h>

#include <cstdio>
#include <cstring>

#include "clickabletext_win.h"
#include "configure_win.h"
#include "configurepage_win.h"
#include "configureres.h"
#include "makerinfo.h"
#include "opendocument.h"
#include "programfolder.h"
#include "qlassert.h"
#include "settings.h"
#include "skyloomversion.h"
#include "stringtable.h"
#include "widetext.h"

namespace {

const wchar_t* const LABELS_ENTRY = L"< labels >";
// Starts with a separator because it is appended directly to the program folder.
const char* const TRANSLATIONS_PAGE = "\\sky_translations.htm";

// Refreshed by Intro_Page_Proc on each message, so the helpers below can use it without a window
// parameter.
HWND HDlg = NULL;
CClickableText WebLink;
CClickableText EmailLink;
CClickableText TranslationsLink;

// "Dec 17 2026" from the compiler's "Dec 17 2026" or "Dec  7 2026".
void Build_Date(char* date, size_t size)
{
  char month[4] = "";
  int day = 0;
  int year = 0;
  // %d skips leading blanks, which absorbs the padding before a one-digit day. The width in %3s
  // keeps the month within its four bytes, terminator included.
  if (::sscanf(__DATE__, "%3s %d %d", month, &day, &year) == 3) {
    ::snprintf(date, size, "%s %d %d", month, day, year);
  } else {
    ::snprintf(date, size, "%s", __DATE__);
  }
}

void Set_Version_Line()
{
  HWND hwnd = ::GetDlgItem(HDlg, IDC_VERSION);
  QL_ASSERT(hwnd != NULL);
  char date[32];
  Build_Date(date, sizeof(date));
  char line[4 * MAX_TEXT];
  ::snprintf(line, sizeof(line), "%s %s  -  %s", CStringTable::Get_Text(T_VERSION),
             SKYLOOM_VERSION_TEXT, date);
  ::SetWindowTextW(hwnd, Wide_From_Utf8(line).c_str());
}

// Runs at initialisation, whenever the page becomes active and after a language change. The tab
// titles belong to the sheet rather than the page, but they follow the language too, so they are
// renewed here.
void Set_Page_Texts()
{
  Set_Dlg_Item_Text_Id(HDlg, IDC_LANGUAGE_LABEL, T_LANGUAGE);
  Set_Dlg_Item_Text_Id(HDlg, IDC_TRANSLATOR, T_TRANSLATOR);
  Set_Dlg_Item_Text_Id(HDlg, IDC_VISIT, T_VISIT);
  Set_Dlg_Item_Text_Id(HDlg, IDC_EMAIL_LABEL, T_EMAIL);
  Set_Dlg_Item_Text_Id(HDlg, IDC_INTERNET_LABEL, T_INTERNET);
  Set_Version_Line();
  Set_Tab_Titles();
}

void Fill_Language_Box()
{
  HWND box = ::GetDlgItem(HDlg, IDC_LANGUAGE_BOX);
  QL_ASSERT(box != NULL);
  const char* current = CurrentLanguage.Get_Value();
  for (int i = 0; i < CStringTable::LanguageCount; i++) {
    // Names are file names, which may hold any letter.
    const char* name = CStringTable::Get_Language(i);
    LRESULT position = ::SendMessageW(box, CB_ADDSTRING, 0,
                                      reinterpret_cast<LPARAM>(Wide_From_Utf8(name).c_str()));
    // The box may sort its items, so the selection uses the position CB_ADDSTRING returned, not
    // the loop index. A negative position reports a failed insertion.
    if (position >= 0 && ::strcmp(name, current) == 0) {
      ::SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    }
  }
  // Inserted, not added, so it stays last whatever the sorting.
  ::SendMessageW(box, CB_INSERTSTRING, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(LABELS_ENTRY));
  // An empty language name stands for the labels entry. It follows the languages, so with five of
  // them at 0 to 4 it sits at index 5.
  if (current[0] == '\0') {
    ::SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(CStringTable::LanguageCount), 0);
  }
}

// Turns the selected item back into a language name, stores it and reloads the texts. The name is
// read from the box rather than by index from CStringTable, because sorting can make the two
// orders differ.
void Change_Language()
{
  HWND box = ::GetDlgItem(HDlg, IDC_LANGUAGE_BOX);
  QL_ASSERT(box != NULL);
  LRESULT position = ::SendMessage(box, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives CB_ERR, which is negative, when nothing is selected.
  if (position < 0) {
    return;
  }
  char language[MAX_TEXT] = "";
  // The labels entry lies at LanguageCount, so it skips this block and leaves the name empty.
  if (position < CStringTable::LanguageCount) {
    wchar_t wide[MAX_TEXT] = L"";
    LRESULT length = ::SendMessageW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(position), 0);
    // CB_GETLBTEXT copies without knowing the buffer's size, so the length is checked first. It
    // excludes the terminator, so a length equal to MAX_TEXT is already one too many.
    if (length < 0 || length >= MAX_TEXT) {
      return;
    }
    ::SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(position),
                   reinterpret_cast<LPARAM>(wide));
    // A name that cannot be converted leaves the current language in force.
    if (!Utf8_From_Wide(wide, language, sizeof(language))) {
      return;
    }
  }
  CurrentLanguage.Set_Value(language);
  // The new texts must be loaded before the page is filled from them. The Settings page catches up
  // when it next becomes active.
  CStringTable::Load_Texts();
  Set_Page_Texts();
}

void Open_Home_Page()
{
  char url[1000];
  Configure_Host().Get_Home_Page_Url(url, sizeof(url));
  Open_Document(url);
}

void Open_Translations_Page()
{
  const char* app_dir = AppDir.Get_Value();
  // Without a known program folder there is no path to build, so the click is answered with a
  // beep.
  if (app_dir[0] == '\0') {
    ::MessageBeep(MB_OK);
    return;
  }
  Set_Current_Directory_To_Exe();
  char path[2000];
  ::snprintf(path, sizeof(path), "%s%s", app_dir, TRANSLATIONS_PAGE);
  Open_Document(path);
}

void On_Init_Dialog()
{
  Set_Page_Texts();
  Fill_Language_Box();
  char url[1000];
  Configure_Host().Get_Home_Page_Url(url, sizeof(url));
  WebLink.Attach(HDlg, IDC_WEB_LINK);
  WebLink.Set_Url(url);
  ::snprintf(url, sizeof(url), "mailto:%s", EMAIL_ADDRESS);
  EmailLink.Attach(HDlg, IDC_EMAIL_LINK);
  EmailLink.Set_Url(url);
  // Gets no address, because a click on it goes to Open_Translations_Page, which builds the path
  // at that moment.
  TranslationsLink.Attach(HDlg, IDC_TRANSLATIONS_LINK);
  // The shown texts of the two address links come from the same place as the addresses.
  ::SetDlgItemText(HDlg, IDC_WEB_LINK, WEB_SITE_TEXT);
  ::SetDlgItemText(HDlg, IDC_EMAIL_LINK, EMAIL_ADDRESS);
}

INT_PTR On_Notify(const NMHDR* p_nmhdr)
{
  QL_ASSERT(p_nmhdr != NULL);
  return On_Page_Notify(p_nmhdr->code, PAGE_INTRODUCTION, Set_Page_Texts);
}

INT_PTR On_Command(int id, int code)
{
  switch (id) {
    case IDC_WEB_LINK:
      // Zero is STN_CLICKED. The second press of a double click arrives as STN_DBLCLK and is
      // passed over, so the link opens once.
      if (code == 0)
        WebLink.Open_Url();
      return FALSE;
    case IDC_EMAIL_LINK:
      if (code == 0)
        EmailLink.Open_Url();
      return FALSE;
    case IDC_VISIT:
      Open_Home_Page();
      return FALSE;
    case IDC_TRANSLATIONS_LINK:
      if (code == 0)
        Open_Translations_Page();
      return FALSE;
    case IDC_LANGUAGE_BOX:
      // Windows sends this for a choice by the user but not for CB_SETCURSEL, so Fill_Language_Box
      // does not trigger a reload.
      if (code == CBN_SELCHANGE) {
        Change_Language();
        return FALSE;
      }
      return TRUE;
    default:
      return TRUE;
  }
}

// Hands the message to the link that owns the control. The result is the background brush itself,
// and 0 leaves the control to the default colouring.
INT_PTR On_Ctl_Color_Static(HDC hdc, HWND control)
{
  CClickableText* links[] = {&WebLink, &EmailLink, &TranslationsLink};
  for (CClickableText* link : links) {
    if (link->Get_HWnd() == control) {
      return reinterpret_cast<INT_PTR>(link->On_Ctl_Color(hdc));
    }
  }
  return 0;
}

}  // namespace

INT_PTR CALLBACK Intro_Page_Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  HDlg = hwnd;
  switch (message) {
    case WM_INITDIALOG:
      On_Init_Dialog();
      return TRUE;
    case WM_NOTIFY:
      return On_Notify(reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND:
      return On_Command(LOWORD(wParam), HIWORD(wParam));
    case WM_SETCURSOR:
      // The first link that handles the message ends the search. TRUE keeps the dialog's default
      // handling from setting the cursor back to the arrow.
      return (WebLink.On_Set_Cursor() || EmailLink.On_Set_Cursor() ||
              TranslationsLink.On_Set_Cursor())
                 ? TRUE
                 : FALSE;
    case WM_CTLCOLORSTATIC:
      return On_Ctl_Color_Static(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DESTROY:
      // WM_DESTROY reaches the page while its child windows still exist, which the enumeration of
      // picture controls depends on.
      Release_Page_Bitmaps(hwnd);
      // The link objects outlive the page, so their cursors and fonts are released here instead of
      // waiting for the destructors at program exit.
      WebLink.Destroy_Hand_Cursor();
      EmailLink.Destroy_Hand_Cursor();
      TranslationsLink.Destroy_Hand_Cursor();
      WebLink.Destroy_Font();
      EmailLink.Destroy_Font();
      TranslationsLink.Destroy_Font();
      return FALSE;
    default:
      return FALSE;
  }
}
