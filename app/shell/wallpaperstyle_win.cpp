/*
 * Brings the stored desktop style in line with the kind of picture about to be installed. One key
 * handle, opened for query and set, serves both the check and the writes. A spanning picture
 * writes without looking; a single one reads first.
 */
#include "wallpaperstyle.h"

#include <windows.h>

#include <cwchar>

namespace {

const wchar_t* const DESKTOP_KEY = L"Control Panel\\Desktop";
const wchar_t* const STYLE_SPAN = L"22";
const wchar_t* const STYLE_FILL = L"10";

void Write_Text(HKEY key, const wchar_t* name, const wchar_t* text)
{
  // REG_SZ sizes are in bytes with the terminator: "22" gives (2 + 1) * 2 = 6.
  const DWORD bytes = static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t));
  RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes);
}

bool Is_Span_Style(HKEY key)
{
  wchar_t text[16] = {};
  DWORD type = 0;
  // The wchar_t held back stays zero, so a value stored without a terminator still ends.
  DWORD bytes = sizeof(text) - sizeof(wchar_t);
  if (RegQueryValueExW(key, L"WallpaperStyle", NULL, &type, reinterpret_cast<BYTE*>(text),
                       &bytes) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return false;
  }
  return std::wcscmp(text, STYLE_SPAN) == 0;
}

}  // namespace

void Set_Wallpaper_Style(bool spanning)
{
  HKEY key = NULL;
  // Without the key the system's default style shows the picture; the change goes on.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, DESKTOP_KEY, 0, NULL, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                      NULL, &key, NULL) != ERROR_SUCCESS) {
    return;
  }
  if (spanning) {
    Write_Text(key, L"WallpaperStyle", STYLE_SPAN);
    Write_Text(key, L"TileWallpaper", L"0");
  } else if (Is_Span_Style(key)) {
    Write_Text(key, L"WallpaperStyle", STYLE_FILL);
    Write_Text(key, L"TileWallpaper", L"0");
  }
  RegCloseKey(key);
}
