#include "wallpaper.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <string>

#include "bitmapcapture_win.h"
#include "bmpfile.h"
#include "framedriver.h"
#include "history_win.h"
#include "monitors.h"
#include "qlassert.h"
#include "resource.h"
#include "settings.h"
#include "shellstate_win.h"
#include "spancapture_win.h"
#include "stringtable.h"
#include "tray_win.h"
#include "wallpaperpath.h"
#include "wallpaperstyle.h"
#include "widetext.h"

namespace {

// The file that the last successful change installed (UTF-8).
char WallpaperPath[4000];

// The monitors that the current change makes its picture for, and whether it
// has one scene per monitor.
SScreenRect Monitors[MAX_SPAN_MONITORS + 1];
int MonitorCount = 0;
bool HaveMonitors = false;
SSpanLayout Layout;
bool Spanning = false;

// Read once per change: a monitor list that changes during the change brings
// its own display message and so the next picture.
void Choose_Picture()
{
  MonitorCount = Get_Monitor_Rects(Monitors, MAX_SPAN_MONITORS + 1);
  HaveMonitors = true;
  const int listed = MonitorCount < MAX_SPAN_MONITORS + 1 ? MonitorCount : MAX_SPAN_MONITORS + 1;
  Spanning = PerMonitor.Get_Value() && Compose_Span_Layout(Monitors, listed, SPAN_LIMITS, &Layout);
}

// Writes rows as the wallpaper file into the program directory, or where that
// cannot be written, into the user's local application-data folder, and
// remembers it. Each write goes through a temporary file, so a failed one
// leaves the previous picture whole.
bool Write_Wallpaper_Rows(int width, int height, const unsigned char* rows)
{
  char path[4000];
  if (Get_Program_Wallpaper_Path(path, sizeof(path)) && Write_Bmp_File(path, width, height, rows)) {
    std::snprintf(WallpaperPath, sizeof(WallpaperPath), "%s", path);
    return true;
  }
  if (Get_Fallback_Wallpaper_Path(path, sizeof(path)) &&
      Write_Bmp_File(path, width, height, rows)) {
    std::snprintf(WallpaperPath, sizeof(WallpaperPath), "%s", path);
    return true;
  }
  return false;
}

// Renders once and writes the picture; its size goes to *width and *height.
// Memory that runs out throws std::bad_alloc.
bool Render_Wallpaper_File(HDC hdc, int* width, int* height)
{
  const SPicture picture = Spanning ? Render_Span_Screen_Picture(hdc, Layout)
                                    : Render_Screen_Picture(hdc, Process_Render_Pixels());
  if (!picture.Pixels)
    return false;
  *width = picture.Width;
  *height = picture.Height;
  return Write_Wallpaper_Rows(picture.Width, picture.Height, picture.Pixels.get());
}

std::wstring Wallpaper_Path_Wide()
{
  return Wide_From_Utf8(WallpaperPath);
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

    // When no file could be written anywhere, or memory ran out on the way,
    // the desktop keeps its picture and the next change tries again.
    try {
      Choose_Picture();
      int width = 0;
      int height = 0;
      if (Render_Wallpaper_File(hdc, &width, &height)) {
        Set_Wallpaper();
        Record_History_Picture(Wallpaper_Path_Wide().c_str(), Last_Scene_Origin(), width, height);
      }
    } catch (const std::bad_alloc&) {
    }

    std::snprintf(tip, sizeof(tip), "%s", "Skyloom");
    Modify_Tray_Icon(IDI_IDLE, tip);
    SetCursor(LoadCursor(NULL, IDC_ARROW));
    IsBusy = false;
    TimeOfLastChange = timeGetTime();
    // Read unsigned, the 32 bits last until 2106.
    LastChangeTime.Set_Value(static_cast<int32_t>(static_cast<uint32_t>(std::time(NULL))));
  }

  const int rdc_rc = ReleaseDC(m_hwndMainWnd, hdc);
  QL_ASSERT(rdc_rc == 1);
}

void Set_Wallpaper()
{
  if (WallpaperPath[0] == '\0')
    Get_Program_Wallpaper_Path(WallpaperPath, sizeof(WallpaperPath));
  Set_Wallpaper_Style(Spanning, MonitorCount);
  // The system takes the path as wide text. A refusal (a policy that fixes the
  // wallpaper, a path too long for the setting) leaves the desktop as it was;
  // the program goes on and tries again at the next change.
  std::wstring path = Wide_From_Utf8(WallpaperPath);
  SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, &path[0],
                        SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE);
}

bool Have_Monitors_Changed()
{
  // Before the first picture there is nothing to compare with.
  if (!HaveMonitors)
    return false;
  SScreenRect now[MAX_SPAN_MONITORS + 1];
  const int count = Get_Monitor_Rects(now, MAX_SPAN_MONITORS + 1);
  const int listed = count < MAX_SPAN_MONITORS + 1 ? count : MAX_SPAN_MONITORS + 1;
  const int before = MonitorCount < MAX_SPAN_MONITORS + 1 ? MonitorCount : MAX_SPAN_MONITORS + 1;
  return count != MonitorCount || !Same_Monitors(now, listed, Monitors, before);
}
