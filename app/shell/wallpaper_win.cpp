#include "wallpaper.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "bitmapcapture_win.h"
#include "monitors.h"
#include "programfolder.h"
#include "qlassert.h"
#include "resource.h"
#include "settings.h"
#include "shellstate_win.h"
#include "spancapture_win.h"
#include "stringtable.h"
#include "tray_win.h"
#include "wallpaperpath.h"
#include "wallpaperstyle.h"

namespace {

// The file that the last successful change installed.
char WallpaperPath[2000];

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

bool Render_Picture_File(HDC hdc, const char* path)
{
  return Spanning ? Render_Span_To_Bitmap(hdc, Layout, path) : Render_To_Bitmap(hdc, path);
}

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
      Render_Picture_File(hdc, program_path)) {
    std::snprintf(WallpaperPath, sizeof(WallpaperPath), "%s", program_path);
    return true;
  }
  char fallback_path[2000];
  if (Get_Fallback_Wallpaper_Path(fallback_path, sizeof(fallback_path)) &&
      Render_Picture_File(hdc, fallback_path)) {
    std::snprintf(WallpaperPath, sizeof(WallpaperPath), "%s", fallback_path);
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

    Choose_Picture();
    // When no file could be written anywhere, the desktop keeps its picture.
    if (Render_Wallpaper_File(hdc))
      Set_Wallpaper();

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
  // A refusal (a policy that fixes the wallpaper) leaves the desktop as it was;
  // the program goes on and tries again at the next change.
  SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, WallpaperPath,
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
