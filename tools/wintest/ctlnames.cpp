// The numbers the tests speak of, by name. They come from the headers the
// product is built with, so the tests cannot drift from the resources.

#include "ctlnames.h"

#include <windows.h>
#include <commctrl.h>
#include <wtsapi32.h>

#include <cstdio>

#include "configureres.h"
#include "chooser_win.h"
#include "historywindow_win.h"
#include "resource.h"
#include "tray_win.h"

namespace {

// The property sheet's Apply button: common controls give it this id, no header names it.
const long long ID_APPLY_NOW = 0x3021;

// One row of the table: the text printed before the equals sign and the number printed after it.
struct SName {
  // Points at a string literal that NAMED makes, so it lasts as long as the program and is not to
  // be freed.
  const char* Name;
  // A signed 64-bit type holds int ids and unsigned message numbers alike without changing their
  // sign, so one printf format serves the whole table.
  long long Value;
};

// The # operator takes the argument as spelled, before macros are expanded, while the cast sees
// its value: NAMED(WM_CLOSE) becomes { "WM_CLOSE", 16 }. Calling NAMED from inside another macro
// would expand the argument first, and the text would then be the number's own spelling.
#define NAMED(name)                       \
  {                                       \
#name, static_cast < long long>(name) \
  }

// Row order is output order. A name that none of the included headers defines stops the build, so
// a renamed or removed id is noticed here first. Different names may share a value, as IDOK,
// BST_CHECKED and HTCLIENT are all 1, so a number alone cannot be turned back into its name.
const SName NAMES[] = {
    // Messages
    NAMED(WM_CLOSE),
    NAMED(WM_SETCURSOR),
    NAMED(WM_COMMAND),
    NAMED(WM_HSCROLL),
    NAMED(WM_MOUSEMOVE),
    NAMED(WM_LBUTTONDOWN),
    NAMED(WM_LBUTTONUP),
    NAMED(WM_LBUTTONDBLCLK),
    NAMED(WM_RBUTTONDOWN),
    NAMED(WM_RBUTTONUP),
    NAMED(BM_GETCHECK),
    NAMED(BM_CLICK),
    NAMED(CB_SETCURSEL),
    NAMED(CB_GETCURSEL),
    NAMED(CB_SHOWDROPDOWN),
    NAMED(TBM_GETPOS),
    NAMED(TBM_SETPOS),
    NAMED(PSM_PRESSBUTTON),
    NAMED(WM_TRAYICON),
    NAMED(WM_DISPLAYCHANGE),
    NAMED(WM_SETTINGCHANGE),
    NAMED(WM_POWERBROADCAST),
    NAMED(WM_WTSSESSION_CHANGE),
    // Codes and values that travel with them
    NAMED(BST_CHECKED),
    NAMED(CBN_SELCHANGE),
    NAMED(TB_THUMBPOSITION),
    NAMED(PSBTN_OK),
    NAMED(HTCLIENT),
    NAMED(VK_ESCAPE),
    NAMED(TRAY_ICON_ID),
    NAMED(MK_LBUTTON),
    NAMED(SPI_SETWORKAREA),
    NAMED(PBT_APMRESUMEAUTOMATIC),
    NAMED(WTS_SESSION_LOCK),
    NAMED(WTS_SESSION_UNLOCK),
    // Buttons and answers of dialog boxes
    NAMED(IDOK),
    NAMED(IDCANCEL),
    NAMED(IDYES),
    NAMED(IDNO),
    NAMED(ID_APPLY_NOW),
    // The main window's commands
    NAMED(ID_CHANGEWALLPAPER),
    NAMED(ID_EXIT),
    NAMED(ID_SETTINGS),
    NAMED(ID_CONFIGURE),
    NAMED(ID_HELP),
    NAMED(ID_KEEPWALLPAPER),
    NAMED(ID_PREVIOUSWALLPAPER),
    NAMED(ID_OPENKEPTWALLPAPERS),
    NAMED(ID_COPYSCENECODE),
    NAMED(ID_OPENSCENECODE),
    NAMED(ID_CHOOSEWALLPAPER),
    NAMED(IDC_CODE_EDIT),
    NAMED(IDC_CODE_PROBLEM),
    NAMED(IDC_CHOOSER_FIRST),
    NAMED(IDC_CHOOSER_SIXMORE),
    NAMED(WM_CHOOSER_READY_COUNT),
    NAMED(VK_RETURN),
    NAMED(VK_RIGHT),
    // The History window
    NAMED(ID_HISTORY),
    NAMED(IDC_HISTORY_LIST),
    NAMED(IDC_HISTORY_SET),
    NAMED(IDC_HISTORY_KEEP),
    NAMED(IDC_HISTORY_COPY),
    NAMED(IDC_HISTORY_DELETE),
    NAMED(IDC_HISTORY_FOLDER),
    NAMED(WM_HISTORY_QUERY),
    NAMED(WM_HISTORY_ITEM),
    NAMED(WM_CHAR),
    NAMED(VK_END),
    NAMED(VK_HOME),
    NAMED(VK_LEFT),
    NAMED(VK_DELETE),
    NAMED(VK_NEXT),
    NAMED(VK_PRIOR),
    NAMED(WM_NULL),
    // System colours a theme sets
    NAMED(COLOR_BTNFACE),
    NAMED(COLOR_BTNTEXT),
    NAMED(COLOR_WINDOWTEXT),
    // Controls of the configuration pages
    NAMED(IDC_WEB_LINK),
    NAMED(IDC_EMAIL_LINK),
    NAMED(IDC_SLIDER_SUNS),
    NAMED(IDC_SLIDER_NEBULAE),
    NAMED(IDC_SLIDER_STARS),
    NAMED(IDC_SUN_CHOOSE),
    NAMED(IDC_SUN_RANDOM),
    NAMED(IDC_SUN_MIXTURE),
    NAMED(IDC_SUNCOLOR_GROUP),
    NAMED(IDC_SUNS_TITLE),
    NAMED(IDC_STARS_TITLE),
    NAMED(IDC_INTERVAL_GROUP),
    NAMED(IDC_EVERY15MINUTES),
    NAMED(IDC_NEBULA_CHOOSE),
    NAMED(IDC_NEBULA_RANDOM),
    NAMED(IDC_NEBULA_MIXTURE),
    NAMED(IDC_EVERY30MINUTES),
    NAMED(IDC_EVERYHOUR),
    NAMED(IDC_EVERYDAY),
    NAMED(IDC_NEVER),
    NAMED(IDC_SUNFLARES),
    NAMED(IDC_LOOK_LABEL),
    NAMED(IDC_LOOK_BOX),
    NAMED(IDC_ONESKY),
    NAMED(IDC_RESTOREDEFAULTS),
    NAMED(IDC_CHANGENOW),
    NAMED(IDC_VERSION),
    NAMED(IDC_VISIT),
    NAMED(IDC_LANGUAGE_BOX),
    NAMED(IDC_TRANSLATIONS_LINK),
    NAMED(IDC_PRODUCT1_MOREINFO),
    NAMED(IDC_PRODUCT1_DOWNLOAD),
    NAMED(IDC_PRODUCT1_PURCHASE),
    NAMED(IDC_PRODUCT2_MOREINFO),
    NAMED(IDC_PRODUCT2_DOWNLOAD),
    NAMED(IDC_PRODUCT2_PURCHASE),
    NAMED(IDC_PRODUCT3_MOREINFO),
    NAMED(IDC_PRODUCT3_DOWNLOAD),
    NAMED(IDC_PRODUCT3_PURCHASE),
};

#undef NAMED

}  // namespace

// Writes the rows to standard output in table order, with hex constants turned to decimal:
// ID_APPLY_NOW, 0x3021, comes out as ID_APPLY_NOW=12321.
void Print_Names()
{
  // The array takes its length from its initialiser and the loop follows it, so a new row is
  // printed without a count to update.
  for (const SName& name : NAMES)
    std::printf("%s=%lld\n", name.Name, name.Value);
}
