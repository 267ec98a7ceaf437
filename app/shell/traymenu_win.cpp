#include "traymenu_win.h"

#include <cstdio>

#include "qlassert.h"
#include "resource.h"
#include "shellstate_win.h"
#include "stringtable.h"

namespace {

struct SMenuText {
  UINT Command;
  const char* Format;
  int TextIndex;  // -1: the product name
};

const SMenuText MENU_TEXTS[] = {
    {ID_CONFIGURE, "%s", -1},
    {ID_HELP, "%s...", T_HELP},
    {ID_SETTINGS, "%s...", T_SETTINGS},
    {ID_CHANGEWALLPAPER, "&%s", T_CHANGEWALLPAPER},
    {ID_KEEPWALLPAPER, "%s", T_KEEPWALLPAPER},
    {ID_PREVIOUSWALLPAPER, "%s", T_PREVIOUSWALLPAPER},
    {ID_OPENKEPTWALLPAPERS, "%s", T_OPENKEPTWALLPAPERS},
    {ID_COPYSCENECODE, "%s", T_COPYSCENECODE},
    {ID_OPENSCENECODE, "%s...", T_OPENSCENECODE},
    {ID_CHOOSEWALLPAPER, "%s...", T_CHOOSEWALLPAPER},
    {ID_EXIT, "%s", T_EXIT},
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
    const char* text = item.TextIndex < 0 ? "Skyloom" : CStringTable::Get_Text(item.TextIndex);
    char buffer[1000];
    std::snprintf(buffer, sizeof(buffer), item.Format, text);
    ModifyMenuA(popup, item.Command, MF_BYCOMMAND | MF_STRING, item.Command, buffer);
  }
  // After the texts: replacing an item's text also resets its state.
  SetMenuDefaultItem(popup, ID_CONFIGURE, FALSE);
  return menu;
}

void Show_Tray_Menu(HWND hWnd)
{
  QL_ASSERT(hWnd != NULL);
  QL_ASSERT(g_hInst != NULL);
  SetForegroundWindow(hWnd);
  HMENU menu = Load_Tray_Menu();
  HMENU popup = GetSubMenu(menu, 0);
  POINT cursor = {0, 0};
  GetCursorPos(&cursor);
  TrackPopupMenu(popup, 0, cursor.x, cursor.y, 0, hWnd, NULL);
  // The popup belongs to the loaded menu and goes with it.
  DestroyMenu(menu);
}
