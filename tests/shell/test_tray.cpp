// The tray icon data and the tray menu, in-process with the program's own resources.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "resource.h"
#include "settings.h"
#include "shellstate_win.h"
#include "stringtable.h"
#include "tray_win.h"
#include "traymenu_win.h"

namespace {

// Builds the tray icon data and the tray menu through the program's own functions and compares
// them with the expected texts and flags. The data tests pass UTF-8 tips to Fill_Tray_Icon_Data
// and look at the structure it fills. The menu tests share a fixture that sets up the module
// handle, data directory, language and string table. A test that needs another language sets
// CurrentLanguage, reloads the table and only then builds a menu, whose items it reads by
// position. AppDir, CurrentLanguage and HistorySize are shared by the whole process, so a changed
// value lasts until something sets it again.
std::string Utf8(const wchar_t* wide)
{
  char text[4000] = "";
  // The length -1 converts the terminator as well. A UTF-16 unit takes at most 3 bytes in UTF-8,
  // so the 999 units Item_Text can deliver need at most 2998 of the 4000 bytes.
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof(text), NULL, NULL);
  return text;
}

// Repeats a whole UTF-8 sequence, which the count constructor of std::string cannot do: it repeats
// a single byte.
std::string Repeat(const std::string& piece, int count)
{
  std::string text;
  for (int i = 0; i < count; ++i)
    text += piece;
  return text;
}

std::wstring Repeat_Wide(const std::wstring& piece, int count)
{
  std::wstring text;
  for (int i = 0; i < count; ++i)
    text += piece;
  return text;
}

TEST(TrayData, FirstFormWithTipCutTo63Characters)
{
  NOTIFYICONDATAW data;
  // Bytes that the fill leaves untouched stay 0xAB and so fail the zero check below.
  std::memset(&data, 0xAB, sizeof(data));
  // The handles are made-up values that are only compared, so no window or icon is needed.
  HWND hwnd = reinterpret_cast<HWND>(static_cast<intptr_t>(0x1234));
  HICON icon = reinterpret_cast<HICON>(static_cast<intptr_t>(0x5678));
  // 210 characters: 9 in front, 200 letters and the bracket. The cut to 63 leaves the 9 and 54
  // letters.
  const std::string long_tip = "Skyloom (" + std::string(200, 'b') + ")";
  Fill_Tray_Icon_Data(&data, hwnd, icon, long_tip.c_str());
  // The first form of the structure has room for 64 units of tip, which is 63 and the terminator.
  EXPECT_EQ(data.cbSize, static_cast<DWORD>(NOTIFYICONDATAW_V1_SIZE));
  EXPECT_EQ(data.hWnd, hwnd);
  EXPECT_EQ(data.uID, 1u);
  // NIF_MESSAGE (1), NIF_ICON (2) and NIF_TIP (4) together: the callback message, icon and tip
  // fields are all valid.
  EXPECT_EQ(data.uFlags, 7u);
  EXPECT_EQ(data.uCallbackMessage, 1125u);
  EXPECT_EQ(data.hIcon, icon);
  EXPECT_EQ(Utf8(data.szTip), long_tip.substr(0, 63));
  // Every field past the tip is zero.
  const unsigned char* rest =
      reinterpret_cast<const unsigned char*>(&data) + NOTIFYICONDATAW_V1_SIZE;
  const size_t rest_size = sizeof(data) - NOTIFYICONDATAW_V1_SIZE;
  // ASSERT ends the test at the first byte that is not zero, so a failure is reported once and not
  // for each byte.
  for (size_t i = 0; i < rest_size; ++i)
    ASSERT_EQ(rest[i], 0) << "byte " << i;

  // The structure still holds the 63-character tip, so this matches only if a terminator is
  // written right after the seven letters.
  Fill_Tray_Icon_Data(&data, hwnd, icon, "Skyloom");
  EXPECT_STREQ(data.szTip, L"Skyloom");
}

// The 63 of the tip are characters, whatever their letters; a character
// beyond the basic plane is never cut in half.
TEST(TrayData, TipOf63CharactersInAnyScript)
{
  // The limit counts UTF-16 units, not bytes. After the 9 units of "Skyloom (" there is room for
  // 54 three-byte characters, or for 27 surrogate pairs (9 + 54 = 63). With the extra x, 26 pairs
  // reach 62 and the 27th would need a 64th unit, so it is dropped whole. The last case shows that
  // percent signs are copied as text and not taken as a format.
  const struct {
    std::string Tip;
    std::wstring Shown;
  } cases[] = {
      {"Skyloom (\xd1\x81\xd0\xbe\xd0\xb7\xd0\xb4\xd0\xb0\xd1\x91\xd1\x82)",
       L"Skyloom (\x0441\x043e\x0437\x0434\x0430\x0451\x0442)"},
      {"Skyloom (" + Repeat("\xe5\xa3\x81", 80) + ")", L"Skyloom (" + std::wstring(54, L'\x58c1')},
      {"Skyloom (" + Repeat("\xf0\x9f\x8c\x8c", 40) + ")",
       L"Skyloom (" + Repeat_Wide(L"\xd83c\xdf0c", 27)},
      {"Skyloom (x" + Repeat("\xf0\x9f\x8c\x8c", 40) + ")",
       L"Skyloom (x" + Repeat_Wide(L"\xd83c\xdf0c", 26)},
      {"Skyloom (%s%n%d)", L"Skyloom (%s%n%d)"},
  };
  for (const auto& c : cases) {
    NOTIFYICONDATAW data;
    Fill_Tray_Icon_Data(&data, NULL, NULL, c.Tip.c_str());
    EXPECT_TRUE(std::wstring(data.szTip) == c.Shown) << c.Tip;
    EXPECT_LE(std::wstring(data.szTip).size(), 63u);
  }
}

class TrayMenu : public ::testing::Test {
protected:
  // The directory and language are set before Init, because the English test reads its texts
  // without loading the table again.
  void SetUp() override
  {
    g_hInst = GetModuleHandleA(NULL);
    AppDir.Set_Value(SKYLOOM_DATA_DIR);
    CurrentLanguage.Set_Value("english");
    CStringTable::Init();
  }
  // Runs even when a failed ASSERT ends the test early, so the directory a test has set does not
  // outlast it.
  void TearDown() override { AppDir.Set_Value(""); }
};

// The item's text as the menu holds it (wide), in UTF-8 like the string table's.
std::string Item_Text(HMENU menu, int position)
{
  wchar_t text[1000] = L"";
  // Positions count the separators too: the change item is at 5 because separators stand at 1 and
  // 4.
  GetMenuStringW(menu, static_cast<UINT>(position), text, 1000, MF_BYPOSITION);
  return Utf8(text);
}

// The original eight items keep their order; the history group follows the
// change item, between separators, the scene code group follows it, and the
// History window's item ends that group.
TEST_F(TrayMenu, SeventeenItemsInOrderWithTextsOfTheLanguage)
{
  ASSERT_STREQ(CurrentLanguage.Get_Value(), "english");
  HMENU menu = Load_Tray_Menu();
  ASSERT_NE(menu, nullptr);
  // The top level of the loaded menu only holds the popup; the items are in its first submenu.
  HMENU popup = GetSubMenu(menu, 0);
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(GetMenuItemCount(popup), 17);

  // Id 0 marks a separator, whose Text is not compared. The "..." and "&" are added here because
  // they are not part of the table's texts.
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
      {ID_HISTORY, "History..."},
      {0, ""},
      {ID_EXIT, CStringTable::Get_Text(T_EXIT)},
  };
  for (int i = 0; i < 17; ++i) {
    MENUITEMINFOA info = {};
    // GetMenuItemInfoA needs the size set beforehand, and it fills only the fields that fMask
    // names.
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
    EXPECT_EQ(info.fState & MFS_GRAYED, 0u) << "position " << i;
  }
  // The loop takes several expected texts from the table itself, so it would also pass with wrong
  // texts there. These literals pin the English words.
  EXPECT_EQ(Item_Text(popup, 2), "Help...");
  EXPECT_EQ(Item_Text(popup, 5), "&Change Wallpaper");
  EXPECT_EQ(GetMenuDefaultItem(popup, FALSE, 0), static_cast<UINT>(ID_CONFIGURE));
  // Destroys the popup as well, since it belongs to this menu.
  DestroyMenu(menu);
}

TEST_F(TrayMenu, EmptyLanguageShowsKeyNames)
{
  CurrentLanguage.Set_Value("");
  // SetUp has loaded the English texts, so the table must be read again before the menu is built
  // from it.
  CStringTable::Load_Texts();
  HMENU menu = Load_Tray_Menu();
  HMENU popup = GetSubMenu(menu, 0);
  // The product name does not come from the string table, so it stays while the other items show
  // their keys.
  EXPECT_EQ(Item_Text(popup, 0), "Skyloom");
  EXPECT_EQ(Item_Text(popup, 3), "T_SETTINGS...");
  EXPECT_EQ(Item_Text(popup, 5), "&T_CHANGEWALLPAPER");
  EXPECT_EQ(Item_Text(popup, 7), "T_KEEPWALLPAPER");
  EXPECT_EQ(Item_Text(popup, 8), "T_PREVIOUSWALLPAPER");
  EXPECT_EQ(Item_Text(popup, 9), "T_OPENKEPTWALLPAPERS");
  EXPECT_EQ(Item_Text(popup, 11), "T_COPYSCENECODE");
  EXPECT_EQ(Item_Text(popup, 12), "T_OPENSCENECODE...");
  EXPECT_EQ(Item_Text(popup, 13), "T_CHOOSEWALLPAPER...");
  EXPECT_EQ(Item_Text(popup, 14), "T_HISTORY...");
  EXPECT_EQ(Item_Text(popup, 16), "T_EXIT");
  DestroyMenu(menu);
}

// History turned off greys the History window's item only; any other stored
// value counts as it counts for saving.
TEST_F(TrayMenu, HistoryItemGreyedWhenHistoryIsOff)
{
  // Only 0 greys the item. The -1 case would catch a check for "0 or less", and 1001 one that
  // treats values above 1000 as off.
  const struct {
    int Stored;
    bool Greyed;
  } cases[] = {{0, true}, {1, false}, {30, false}, {1000, false}, {-1, false}, {1001, false}};
  for (const auto& c : cases) {
    HistorySize.Set_Value(c.Stored);
    HMENU menu = Load_Tray_Menu();
    HMENU popup = GetSubMenu(menu, 0);
    // GetMenuState returns all bits set for an item it cannot find, so a missing item looks greyed
    // and fails the cases that expect it enabled.
    const UINT history = GetMenuState(popup, ID_HISTORY, MF_BYCOMMAND);
    EXPECT_EQ((history & MF_GRAYED) != 0, c.Greyed) << "HistorySize " << c.Stored;
    EXPECT_EQ(GetMenuState(popup, ID_CHOOSEWALLPAPER, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(GetMenuState(popup, ID_PREVIOUSWALLPAPER, MF_BYCOMMAND) & MF_GRAYED, 0u);
    DestroyMenu(menu);
  }
  // The fixture does not reset HistorySize, so the last case's 1001 would otherwise carry over
  // into later tests.
  HistorySize.Restore_Default();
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
  // The literal is split because a hex escape takes in every hex digit that follows, and the f of
  // "ffnen" is one.
  EXPECT_EQ(Item_Text(popup, 9),
            "Behaltene Hintergrundbilder \xc3\xb6"
            "ffnen");
  DestroyMenu(menu);
  CurrentLanguage.Set_Value("english");
}

// The Czech and Polish files are read in their own code page whatever the
// system's: the items hold their letters (read back wide).
TEST_F(TrayMenu, CzechAndPolishItemsOnAnySystem)
{
  CurrentLanguage.Set_Value("czech");
  CStringTable::Load_Texts();
  HMENU menu = Load_Tray_Menu();
  HMENU popup = GetSubMenu(menu, 0);
  EXPECT_EQ(Item_Text(popup, 2),
            "N\xc3\xa1pov\xc4\x9b"
            "da...");
  EXPECT_EQ(Item_Text(popup, 5), "&Zm\xc4\x9bnit tapetu");
  EXPECT_EQ(Item_Text(popup, 16), "Ukon\xc4\x8dit");
  DestroyMenu(menu);
  CurrentLanguage.Set_Value("polish");
  CStringTable::Load_Texts();
  // The second load in one test also shows that the Polish texts replace the Czech ones.
  menu = Load_Tray_Menu();
  popup = GetSubMenu(menu, 0);
  EXPECT_EQ(Item_Text(popup, 5), "&Zmie\xc5\x84 tapet\xc4\x99");
  EXPECT_EQ(Item_Text(popup, 16),
            "Zako\xc5\x84"
            "cz");
  DestroyMenu(menu);
  CurrentLanguage.Set_Value("english");
}

// Files of four more scripts, each in its own code page: the items hold their
// letters.
TEST_F(TrayMenu, ItemsInEachLanguagesLetters)
{
  // File holds the bytes as stored on disk, Items the same texts in UTF-8. The byte C2 shows why
  // the language must choose the code page: it starts the Russian exit text and the Greek help
  // text, and has to become D0 92 in one and CE 92 in the other.
  const struct {
    const char* Language;
    const char* File;
    const char* Items[3];  // help, change, exit
  } cases[] = {
      {"russian",
       "[Text]\x0d\x0aT_HELP=\xd1\xef\xf0\xe0\xe2\xea\xe0\x0d\x0aT_SETTINGS="
       "\xcd\xe0\xf1\xf2\xf0\xee\xe9\xea\xe8\x0d\x0aT_CHANGEWALLPAPER=\xd1\xec\xe5\xed\xe8\xf2\xfc "
       "\xee\xe1\xee\xe8\x0d\x0aT_EXIT=\xc2\xfb\xf5\xee\xe4\x0d\x0a",
       {"\xd0\xa1\xd0\xbf\xd1\x80\xd0\xb0\xd0\xb2\xd0\xba\xd0\xb0...",
        "&\xd0\xa1\xd0\xbc\xd0\xb5\xd0\xbd\xd0\xb8\xd1\x82\xd1\x8c "
        "\xd0\xbe\xd0\xb1\xd0\xbe\xd0\xb8",
        "\xd0\x92\xd1\x8b\xd1\x85\xd0\xbe\xd0\xb4"}},
      {"greek",
       "[Text]\x0d\x0aT_HELP=\xc2\xef\xde\xe8\xe5\xe9\xe1\x0d\x0aT_SETTINGS="
       "\xd1\xf5\xe8\xec\xdf\xf3\xe5\xe9\xf2\x0d\x0aT_CHANGEWALLPAPER=\xc1\xeb\xeb\xe1\xe3\xde "
       "\xf4\xe1\xf0\xe5\xf4\xf3\xe1\xf1\xdf\xe1\xf2\x0d\x0aT_EXIT="
       "\xb8\xee\xef\xe4\xef\xf2\x0d\x0a",
       {"\xce\x92\xce\xbf\xce\xae\xce\xb8\xce\xb5\xce\xb9\xce\xb1...",
        "&\xce\x91\xce\xbb\xce\xbb\xce\xb1\xce\xb3\xce\xae "
        "\xcf\x84\xce\xb1\xcf\x80\xce\xb5\xcf\x84\xcf\x83\xce\xb1\xcf\x81\xce\xaf\xce\xb1\xcf\x82",
        "\xce\x88\xce\xbe\xce\xbf\xce\xb4\xce\xbf\xcf\x82"}},
      {"japanese",
       "[Text]\x0d\x0aT_HELP=\x83w\x83\x8b\x83v\x0d\x0aT_SETTINGS=\x90\xdd\x92\xe8\x0d\x0aT_"
       "CHANGEWALLPAPER=\x95\xc7\x8e\x86\x82\xf0\x95\xcf\x8dX\x0d\x0aT_EXIT=\x8fI\x97\xb9\x0d\x0a",
       {"\xe3\x83\x98\xe3\x83\xab\xe3\x83\x97...",
        "&\xe5\xa3\x81\xe7\xb4\x99\xe3\x82\x92\xe5\xa4\x89\xe6\x9b\xb4",
        "\xe7\xb5\x82\xe4\xba\x86"}},
      {"chinese",
       "[Text]\x0d\x0aT_HELP=\xb0\xef\xd6\xfa\x0d\x0aT_SETTINGS=\xc9\xe8\xd6\xc3\x0d\x0aT_"
       "CHANGEWALLPAPER=\xb8\xfc\xbb\xbb\xb1\xda\xd6\xbd\x0d\x0aT_EXIT=\xcd\xcb\xb3\xf6\x0d\x0a",
       {"\xe5\xb8\xae\xe5\x8a\xa9...", "&\xe6\x9b\xb4\xe6\x8d\xa2\xe5\xa3\x81\xe7\xba\xb8",
        "\xe9\x80\x80\xe5\x87\xba"}},
  };
  char temp[MAX_PATH];
  GetTempPathA(sizeof(temp), temp);
  // GetTempPathA ends its path with a backslash, so none is added. The process id keeps runs at
  // the same time in separate folders.
  const std::string dir =
      std::string(temp) + "skyloom_tray_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(dir.c_str(), NULL);
  for (const auto& c : cases) {
    const std::string path = dir + "\\text_" + c.Language + ".ini";
    // Binary mode, because the texts already hold CR LF and text mode would put a second CR before
    // each LF.
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs(c.File, file);
    std::fclose(file);
  }
  AppDir.Set_Value(dir.c_str());
  for (const auto& c : cases) {
    // Adds the language to any failure message, as the checks are the same for all four.
    SCOPED_TRACE(c.Language);
    CurrentLanguage.Set_Value(c.Language);
    CStringTable::Load_Texts();
    HMENU menu = Load_Tray_Menu();
    HMENU popup = GetSubMenu(menu, 0);
    EXPECT_EQ(Item_Text(popup, 2), c.Items[0]);
    EXPECT_EQ(Item_Text(popup, 5), c.Items[1]);
    EXPECT_EQ(Item_Text(popup, 16), c.Items[2]);
    DestroyMenu(menu);
    DeleteFileA((dir + "\\text_" + c.Language + ".ini").c_str());
  }
  // Removes only an empty folder, so the loop has to delete each language's file first.
  RemoveDirectoryA(dir.c_str());
  CurrentLanguage.Set_Value("english");
}

TEST_F(TrayMenu, IconResourcesLoadAt16Pixels)
{
  for (int id : {IDI_IDLE, IDI_BUSY}) {
    // Loaded without LR_SHARED, so the test owns the icon and must destroy it.
    HICON icon = static_cast<HICON>(
        LoadImageA(g_hInst, MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr) << id;
    ICONINFO info = {};
    // GetIconInfo creates new bitmaps for the caller, which are deleted below apart from the icon
    // itself.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap = {};
    GetObjectA(info.hbmMask, sizeof(bitmap), &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 16);
    DeleteObject(info.hbmMask);
    // An icon in black and white has no colour bitmap; the mask is there in both kinds, so the
    // width is read from it.
    if (info.hbmColor != NULL)
      DeleteObject(info.hbmColor);
    DestroyIcon(icon);
  }
  EXPECT_NE(LoadImageA(g_hInst, MAKEINTRESOURCEA(IDI_IDLE), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR),
            nullptr);
}

}  // namespace
