#include "traymenu_win.h"

#include <string>

#include "historyname.h"
#include "qlassert.h"
#include "resource.h"
#include "settings.h"
#include "shellstate_win.h"
#include "stringtable.h"

namespace {

// An item reads Before, the text, After.
struct SMenuText {
  UINT Command;
  const wchar_t* Before;
  const wchar_t* After;
  int TextIndex;  // -1: the product name
};

const SMenuText MENU_TEXTS[] = {
    {ID_CONFIGURE, L"", L"", -1},
    {ID_HELP, L"", L"...", T_HELP},
    {ID_SETTINGS, L"", L"...", T_SETTINGS},
    {ID_CHANGEWALLPAPER, L"&", L"", T_CHANGEWALLPAPER},
    {ID_KEEPWALLPAPER, L"", L"", T_KEEPWALLPAPER},
    {ID_PREVIOUSWALLPAPER, L"", L"", T_PREVIOUSWALLPAPER},
    {ID_OPENKEPTWALLPAPERS, L"", L"", T_OPENKEPTWALLPAPERS},
    {ID_COPYSCENECODE, L"", L"", T_COPYSCENECODE},
    {ID_OPENSCENECODE, L"", L"...", T_OPENSCENECODE},
    {ID_CHOOSEWALLPAPER, L"", L"...", T_CHOOSEWALLPAPER},
    {ID_HISTORY, L"", L"...", T_HISTORY},
    {ID_EXIT, L"", L"", T_EXIT},
};

}  // namespace

HMENU Load_Tray_Menu()
{
  QL_ASSERT(g_hInst != NULL);
  HMENU menu = LoadMenuA(g_hInst, MAKEINTRESOURCEA(IDR_TRAY_MENU));
  QL_ASSERT(menu != NULL);
  HMENU popup = GetSubMenu(menu, 0);
  QL_ASSERT(popup != NULL);
  for (const SMenuText& item : MENU_TEXTS) {
    const wchar_t* text =
        item.TextIndex < 0 ? L"Skyloom" : CStringTable::Get_Wide_Text(item.TextIndex);
    const std::wstring label = std::wstring(item.Before) + text + item.After;
    ModifyMenuW(popup, item.Command, MF_BYCOMMAND | MF_STRING, item.Command, label.c_str());
  }
  // After the texts: replacing an item's text also resets its state.
  SetMenuDefaultItem(popup, ID_CONFIGURE, FALSE);
  // With History turned off there is nothing to show.
  HistorySize.Reload();
  if (Effective_History_Size(HistorySize.Get_Value()) == 0)
    EnableMenuItem(popup, ID_HISTORY, MF_BYCOMMAND | MF_GRAYED);
  return menu;
}

void Show_Tray_Menu(HWND hWnd)
{
  QL_ASSERT(hWnd != NULL);
  QL_ASSERT(g_hInst != NULL);
  // Without the foreground window, the menu would stay open when the user clicks elsewhere.
  SetForegroundWindow(hWnd);
  HMENU menu = Load_Tray_Menu();
  HMENU popup = GetSubMenu(menu, 0);
  POINT cursor = {0, 0};
  GetCursorPos(&cursor);
  // Returns only after the menu has closed, so it can be destroyed next.
  TrackPopupMenu(popup, 0, cursor.x, cursor.y, 0, hWnd, NULL);
  // The popup belongs to the loaded menu and goes with it.
  DestroyMenu(menu);
}
