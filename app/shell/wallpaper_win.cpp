#include "wallpaper.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "bitmapcapture_win.h"
#include "bmpfile.h"
#include "framedriver.h"
#include "history_win.h"
#include "programfolder.h"
#include "qlassert.h"
#include "resource.h"
#include "shellstate_win.h"
#include "stringtable.h"
#include "tray_win.h"
#include "wallpaperpath.h"

namespace {

// The file that the last successful change installed.
char WallpaperPath[2000];

// Renders into the program directory when it can be written, else into the
// user's local application-data folder. The renderer writes through a temporary
// file, so a failed write leaves the previous picture whole.
bool Render_Wallpaper_File(HDC hdc)
{
  char program_path[2000];
  char directory[2000];
  Get_Exe_Directory(directory, sizeof(directory));
  const bool have_program_path = Get_Program_Wallpaper_Path(program_path, sizeof(program_path));
  if (have_program_path && Is_Directory_Writable(directory) &&
      Render_To_Bitmap(hdc, program_path)) {
    std::snprintf(WallpaperPath, sizeof(WallpaperPath), "%s", program_path);
    return true;
  }
  char fallback_path[2000];
  if (Get_Fallback_Wallpaper_Path(fallback_path, sizeof(fallback_path)) &&
      Render_To_Bitmap(hdc, fallback_path)) {
    std::snprintf(WallpaperPath, sizeof(WallpaperPath), "%s", fallback_path);
    return true;
  }
  return false;
}

// Writes rows as the wallpaper file where a change would, and remembers it.
bool Write_Wallpaper_Rows(int width, int height, const unsigned char* rows)
{
  char program_path[2000];
  char directory[2000];
  Get_Exe_Directory(directory, sizeof(directory));
  if (Get_Program_Wallpaper_Path(program_path, sizeof(program_path)) &&
      Is_Directory_Writable(directory) && Write_Bmp_File(program_path, width, height, rows)) {
    std::snprintf(WallpaperPath, sizeof(WallpaperPath), "%s", program_path);
    return true;
  }
  char fallback_path[2000];
  if (Get_Fallback_Wallpaper_Path(fallback_path, sizeof(fallback_path)) &&
      Write_Bmp_File(fallback_path, width, height, rows)) {
    std::snprintf(WallpaperPath, sizeof(WallpaperPath), "%s", fallback_path);
    return true;
  }
  return false;
}

std::wstring Wallpaper_Path_Wide()
{
  wchar_t wide[2000];
  if (MultiByteToWideChar(CP_ACP, 0, WallpaperPath, -1, wide, 2000) == 0)
    return std::wstring();
  return wide;
}

}  // namespace

bool Install_Wallpaper_Picture(int width, int height, const unsigned char* rows,
                               std::wstring* installed_path)
{
  if (!Write_Wallpaper_Rows(width, height, rows))
    return false;
  Set_Wallpaper();
  *installed_path = Wallpaper_Path_Wide();
  return true;
}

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

    // When no file could be written anywhere, the desktop keeps its picture.
    if (Render_Wallpaper_File(hdc)) {
      Set_Wallpaper();
      Record_History_Picture(Wallpaper_Path_Wide().c_str(), Last_Scene_Origin(),
                             GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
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
  // A refusal (a policy that fixes the wallpaper) leaves the desktop as it was;
  // the program goes on and tries again at the next change.
  SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, WallpaperPath,
                        SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE);
}
