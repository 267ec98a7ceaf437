// The tray icon data and the tray menu, in-process with the program's own resources.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "resource.h"
#include "settings.h"
#include "shellstate_win.h"
#include "stringtable.h"
#include "tray_win.h"
#include "traymenu_win.h"

namespace {

TEST(TrayData, FirstFormWithTipCutTo63Characters)
{
  NOTIFYICONDATAA data;
  std::memset(&data, 0xAB, sizeof(data));
  HWND hwnd = reinterpret_cast<HWND>(static_cast<intptr_t>(0x1234));
  HICON icon = reinterpret_cast<HICON>(static_cast<intptr_t>(0x5678));
  const std::string long_tip = "Skyloom (" + std::string(200, 'b') + ")";
  Fill_Tray_Icon_Data(&data, hwnd, icon, long_tip.c_str());
  EXPECT_EQ(data.cbSize, static_cast<DWORD>(NOTIFYICONDATAA_V1_SIZE));
  EXPECT_EQ(data.hWnd, hwnd);
  EXPECT_EQ(data.uID, 1u);
  EXPECT_EQ(data.uFlags, 7u);
  EXPECT_EQ(data.uCallbackMessage, 1125u);
  EXPECT_EQ(data.hIcon, icon);
  EXPECT_EQ(std::string(data.szTip), long_tip.substr(0, 63));
  // Every field past the tip is zero.
  const unsigned char* rest =
      reinterpret_cast<const unsigned char*>(&data) + NOTIFYICONDATAA_V1_SIZE;
  const size_t rest_size = sizeof(data) - NOTIFYICONDATAA_V1_SIZE;
  for (size_t i = 0; i < rest_size; ++i)
    ASSERT_EQ(rest[i], 0) << "byte " << i;

  Fill_Tray_Icon_Data(&data, hwnd, icon, "Skyloom");
  EXPECT_STREQ(data.szTip, "Skyloom");
}

class TrayMenu : public ::testing::Test {
protected:
  void SetUp() override
  {
    g_hInst = GetModuleHandleA(NULL);
    AppDir.Set_Value(SKYLOOM_DATA_DIR);
    CurrentLanguage.Set_Value("english");
    CStringTable::Init();
  }
  void TearDown() override { AppDir.Set_Value(""); }
};

std::string Item_Text(HMENU menu, int position)
{
  char text[1000] = "";
  GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof(text), MF_BYPOSITION);
  return text;
}

// The original eight items keep their order; the history group follows the
// change item, between separators, and the scene code group follows it.
TEST_F(TrayMenu, SixteenItemsInOrderWithTextsOfTheLanguage)
{
  ASSERT_STREQ(CurrentLanguage.Get_Value(), "english");
  HMENU menu = Load_Tray_Menu();
  ASSERT_NE(menu, nullptr);
  HMENU popup = GetSubMenu(menu, 0);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(GetMenuItemCount(popup), 16);

  const struct {
    UINT Id;
    std::string Text;
  } expected[] = {
      {ID_CONFIGURE, "Skyloom"},
      {0, ""},
      {ID_HELP, std::string(CStringTable::Get_Text(T_HELP)) + "..."},
      {ID_SETTINGS, std::string(CStringTable::Get_Text(T_SETTINGS)) + "..."},
      {0, ""},
      {ID_CHANGEWALLPAPER, "&" + std::string(CStringTable::Get_Text(T_CHANGEWALLPAPER))},
      {0, ""},
      {ID_KEEPWALLPAPER, "Keep this wallpaper"},
      {ID_PREVIOUSWALLPAPER, "Previous wallpaper"},
      {ID_OPENKEPTWALLPAPERS, "Open kept wallpapers"},
      {0, ""},
      {ID_COPYSCENECODE, "Copy scene code"},
      {ID_OPENSCENECODE, "Open scene code..."},
      {ID_CHOOSEWALLPAPER, "Choose a wallpaper..."},
      {0, ""},
      {ID_EXIT, CStringTable::Get_Text(T_EXIT)},
  };
  for (int i = 0; i < 16; ++i) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE;
    ASSERT_TRUE(GetMenuItemInfoA(popup, static_cast<UINT>(i), TRUE, &info));
    if (expected[i].Id == 0) {
      EXPECT_TRUE(info.fType & MFT_SEPARATOR) << "position " << i;
      continue;
    }
    EXPECT_EQ(info.wID, expected[i].Id) << "position " << i;
    EXPECT_EQ(Item_Text(popup, i), expected[i].Text) << "position " << i;
    // Only the product name is the default item, drawn bold.
    EXPECT_EQ((info.fState & MFS_DEFAULT) != 0, i == 0) << "position " << i;
  }
  EXPECT_EQ(Item_Text(popup, 2), "Help...");
  EXPECT_EQ(Item_Text(popup, 5), "&Change Wallpaper");
  EXPECT_EQ(GetMenuDefaultItem(popup, FALSE, 0), static_cast<UINT>(ID_CONFIGURE));
  DestroyMenu(menu);
}

TEST_F(TrayMenu, EmptyLanguageShowsKeyNames)
{
  CurrentLanguage.Set_Value("");
  CStringTable::Load_Texts();
  HMENU menu = Load_Tray_Menu();
  HMENU popup = GetSubMenu(menu, 0);
  EXPECT_EQ(Item_Text(popup, 0), "Skyloom");
  EXPECT_EQ(Item_Text(popup, 3), "T_SETTINGS...");
  EXPECT_EQ(Item_Text(popup, 5), "&T_CHANGEWALLPAPER");
  EXPECT_EQ(Item_Text(popup, 7), "T_KEEPWALLPAPER");
  EXPECT_EQ(Item_Text(popup, 8), "T_PREVIOUSWALLPAPER");
  EXPECT_EQ(Item_Text(popup, 9), "T_OPENKEPTWALLPAPERS");
  EXPECT_EQ(Item_Text(popup, 11), "T_COPYSCENECODE");
  EXPECT_EQ(Item_Text(popup, 12), "T_OPENSCENECODE...");
  EXPECT_EQ(Item_Text(popup, 13), "T_CHOOSEWALLPAPER...");
  EXPECT_EQ(Item_Text(popup, 15), "T_EXIT");
  DestroyMenu(menu);
}

// The shipped German file has the history texts in its code page.
TEST_F(TrayMenu, GermanHistoryItems)
{
  CurrentLanguage.Set_Value("german");
  CStringTable::Load_Texts();
  HMENU menu = Load_Tray_Menu();
  HMENU popup = GetSubMenu(menu, 0);
  EXPECT_EQ(Item_Text(popup, 7), "Dieses Hintergrundbild behalten");
  EXPECT_EQ(Item_Text(popup, 8), "Vorheriges Hintergrundbild");
  EXPECT_EQ(Item_Text(popup, 9),
            "Behaltene Hintergrundbilder \xf6"
            "ffnen");
  DestroyMenu(menu);
  CurrentLanguage.Set_Value("english");
}

TEST_F(TrayMenu, IconResourcesLoadAt16Pixels)
{
  for (int id : {IDI_IDLE, IDI_BUSY}) {
    HICON icon = static_cast<HICON>(
        LoadImageA(g_hInst, MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr) << id;
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap = {};
    GetObjectA(info.hbmMask, sizeof(bitmap), &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 16);
    DeleteObject(info.hbmMask);
    if (info.hbmColor != NULL)
      DeleteObject(info.hbmColor);
    DestroyIcon(icon);
  }
  EXPECT_NE(LoadImageA(g_hInst, MAKEINTRESOURCEA(IDI_IDLE), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR),
            nullptr);
}

}  // namespace
