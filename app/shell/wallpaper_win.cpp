#include "wallpaper.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "bitmapcapture_win.h"
#include "bmpfile.h"
#include "qlassert.h"
#include "resource.h"
#include "shellstate_win.h"
#include "stringtable.h"
#include "tray_win.h"
#include "wallpaperpath.h"
#include "widetext.h"

namespace {

// The file that the last successful change installed (UTF-8).
char WallpaperPath[4000];

// Renders once, then writes the picture into the program directory, or where
// that cannot be written, into the user's local application-data folder. Each
// write goes through a temporary file, so a failed one leaves the previous
// picture whole. Memory that runs out throws std::bad_alloc.
bool Render_Wallpaper_File(HDC hdc)
{
  const SPicture picture = Render_Screen_Picture(hdc, Process_Render_Pixels());
  char path[4000];
  if (Get_Program_Wallpaper_Path(path, sizeof(path)) &&
      Write_Bmp_File(path, picture.Width, picture.Height, picture.Pixels.get())) {
    std::snprintf(WallpaperPath, sizeof(WallpaperPath), "%s", path);
    return true;
  }
  if (Get_Fallback_Wallpaper_Path(path, sizeof(path)) &&
      Write_Bmp_File(path, picture.Width, picture.Height, picture.Pixels.get())) {
    std::snprintf(WallpaperPath, sizeof(WallpaperPath), "%s", path);
    return true;
  }
  return false;
}

}  // namespace

void Change_Wallpaper()
{
  QL_ASSERT(m_hwndMainWnd != NULL);
  HDC hdc = GetDC(m_hwndMainWnd);
  QL_ASSERT(hdc != NULL);

  if (GetDeviceCaps(hdc, BITSPIXEL) < 16) {
    MessageBeep(MB_OK);
  } else {
    IsBusy = true;
    SetCursor(LoadCursor(NULL, IDC_WAIT));
    char tip[500];
    std::snprintf(tip, sizeof(tip), "%s (%s)", "Skyloom", CStringTable::Get_Text(T_BUSY));
    Modify_Tray_Icon(IDI_BUSY, tip);

    // When no file could be written anywhere, or memory ran out on the way,
    // the desktop keeps its picture and the next change tries again.
    try {
      if (Render_Wallpaper_File(hdc))
        Set_Wallpaper();
    } catch (const std::bad_alloc&) {
    }

    std::snprintf(tip, sizeof(tip), "%s", "Skyloom");
    Modify_Tray_Icon(IDI_IDLE, tip);
    SetCursor(LoadCursor(NULL, IDC_ARROW));
    IsBusy = false;
    TimeOfLastChange = timeGetTime();
  }

  const int rdc_rc = ReleaseDC(m_hwndMainWnd, hdc);
  QL_ASSERT(rdc_rc == 1);
}

void Set_Wallpaper()
{
  if (WallpaperPath[0] == '\0')
    Get_Program_Wallpaper_Path(WallpaperPath, sizeof(WallpaperPath));
  // The system takes the path as wide text. A refusal (a policy that fixes the
  // wallpaper, a path too long for the setting) leaves the desktop as it was;
  // the program goes on and tries again at the next change.
  std::wstring path = Wide_From_Utf8(WallpaperPath);
  SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, &path[0],
                        SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE);
}
