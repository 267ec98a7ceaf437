#include "wallpaper.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <ctime>
#include <memory>
#include <new>
#include <string>

#include "bitmapcapture_win.h"
#include "bmpfile.h"
#include "changefailure.h"
#include "history_win.h"
#include "monitors.h"
#include "qlassert.h"
#include "scenecodesettings.h"
#include "rendersize.h"
#include "resource.h"
#include "settings.h"
#include "shellstate_win.h"
#include "skypicture.h"
#include "spanlayout.h"
#include "stringtable.h"
#include "tray_win.h"
#include "wallpaperpath.h"
#include "wallpaperstyle.h"
#include "widetext.h"

namespace {

// The desktop's monitors: the primary first, one more than a span may have, so
// that a list too long for one is seen as such.
struct SMonitors {
  SScreenRect Rects[MAX_SPAN_MONITORS + 1];
  int Count = 0;  // as the system counts them, possibly more than listed
  int Listed = 0;
};

// The monitors the last change made its picture for; none before the first.
SMonitors PictureMonitors;
bool HavePictureMonitors = false;
// Which failures the user has been told of, and when.
SFailureNotices Notices;

SMonitors Read_Monitors()
{
  SMonitors monitors;
  monitors.Count = Get_Monitor_Rects(monitors.Rects, MAX_SPAN_MONITORS + 1);
  monitors.Listed = monitors.Count < MAX_SPAN_MONITORS + 1 ? monitors.Count : MAX_SPAN_MONITORS + 1;
  return monitors;
}

// PerMonitor as the registry holds it now: an edit counts from the next picture.
SSpanLayout Choose_Layout(const SMonitors& monitors)
{
  PerMonitor.Reload();
  return Choose_Picture_Layout(monitors.Rects, monitors.Listed, PerMonitor.Get_Value(),
                               GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                               Process_Render_Pixels());
}

// Writes the picture as the wallpaper file beside the program, or where that
// cannot be written or its path is too long for the wallpaper setting, into the
// user's local application-data folder; path receives the file. Each write goes
// through a temporary file, so a failed one leaves the previous picture whole.
bool Write_Wallpaper_File(const SPicture& picture, std::wstring* path)
{
  char program[4000];
  char fallback[4000];
  const char* written =
      Get_Program_Wallpaper_Path(program, sizeof(program)) &&
              Write_Bmp_File(program, picture.Width, picture.Height, picture.Rows.data())
          ? program
      : Get_Fallback_Wallpaper_Path(fallback, sizeof(fallback)) &&
              Write_Bmp_File(fallback, picture.Width, picture.Height, picture.Rows.data())
          ? fallback
          : NULL;
  if (written == NULL)
    return false;
  *path = Wide_From_Utf8(written);
  return true;
}

// Once a day per kind; the user's language says why.
void Tell_Failure(EChangeFailure failure)
{
  if (!Should_Tell_Failure(&Notices, failure, static_cast<int64_t>(std::time(NULL))))
    return;
  Show_Tray_Balloon(CStringTable::Get_Wide_Text(failure == CHANGE_FAILED_WRITE ? T_FAILED_WRITE
                                                                               : T_FAILED_INSTALL));
}

// Writes and installs the picture; the style is the one it is shown in.
bool Write_And_Install(const SPicture& picture, EPictureStyle style, std::wstring* path)
{
  if (!Write_Wallpaper_File(picture, path)) {
    Tell_Failure(CHANGE_FAILED_WRITE);
    return false;
  }
  if (!Set_Wallpaper(*path, style)) {
    Tell_Failure(CHANGE_FAILED_INSTALL);
    return false;
  }
  return true;
}

void Show_Busy()
{
  IsBusy = true;
  SetCursor(LoadCursor(NULL, IDC_WAIT));
  char tip[500];
  std::snprintf(tip, sizeof(tip), "%s (%s)", "Skyloom", CStringTable::Get_Text(T_BUSY));
  Modify_Tray_Icon(IDI_BUSY, tip);
}

void Show_Idle()
{
  char tip[500];
  std::snprintf(tip, sizeof(tip), "%s", "Skyloom");
  Modify_Tray_Icon(IDI_IDLE, tip);
  SetCursor(LoadCursor(NULL, IDC_ARROW));
  IsBusy = false;
}

// The span style only over the very monitors the picture was made for.
EPictureStyle Style_On(const SPicture& picture, const SMonitors& monitors)
{
  if (picture.Style != PICTURE_SPAN)
    return PICTURE_SINGLE;
  SSpanLayout now;
  if (!Compose_Span_Layout(monitors.Rects, monitors.Listed, SPAN_LIMITS, &now) ||
      now.Width != picture.Width || now.Height != picture.Height ||
      static_cast<size_t>(now.Count) != picture.Scenes.size()) {
    return PICTURE_SINGLE;
  }
  for (int i = 0; i < now.Count; i++) {
    const SScreenRect& a = now.Scenes[i];
    const SScreenRect& b = picture.Scenes[static_cast<size_t>(i)].Rect;
    if (a.Left != b.Left || a.Top != b.Top || a.Width != b.Width || a.Height != b.Height)
      return PICTURE_SINGLE;
  }
  return PICTURE_SPAN;
}

}  // namespace

namespace {

// One change: layout -> render -> write -> install -> record. With a code, its
// settings hold while the picture is made and recorded.
bool Make_Change(const SSceneCode* code)
{
  QL_ASSERT(m_hwndMainWnd != NULL);
  HDC hdc = GetDC(m_hwndMainWnd);
  QL_ASSERT(hdc != NULL);

  bool installed = false;
  if (GetDeviceCaps(hdc, BITSPIXEL) < 16) {
    MessageBeep(MB_OK);
  } else {
    Show_Busy();
    // Memory that runs out on the way leaves the desktop its picture; the next
    // change tries again.
    try {
      std::unique_ptr<CSceneCodeScope> scope(code != NULL ? new CSceneCodeScope(*code) : NULL);
      const SMonitors monitors = Read_Monitors();
      PictureMonitors = monitors;
      HavePictureMonitors = true;
      const SSpanLayout layout = Choose_Layout(monitors);
      const unsigned int* same_seed = code != NULL ? &code->Seed : NULL;
      // With the telescope look the monitors may show one sky instead of a scene each.
      const SPicture picture = Wants_One_Sky(layout) ? Render_One_Sky_Change(layout, same_seed)
                                                     : Render_To_Bitmap(hdc, layout, same_seed);
      std::wstring path;
      installed = Write_And_Install(picture, picture.Style, &path);
      if (installed)
        Record_History_Picture(picture, path);
    } catch (const std::bad_alloc&) {
    }
    Show_Idle();
    TimeOfLastChange = timeGetTime();
    // Read unsigned, the 32 bits last until 2106.
    LastChangeTime.Set_Value(static_cast<int32_t>(static_cast<uint32_t>(std::time(NULL))));
  }

  const int rdc_rc = ReleaseDC(m_hwndMainWnd, hdc);
  QL_ASSERT(rdc_rc == 1);
  return installed;
}

}  // namespace

void Change_Wallpaper()
{
  Make_Change(NULL);
}

bool Change_Wallpaper_To_Code(const SSceneCode& code)
{
  return Make_Change(&code);
}

bool Set_Wallpaper(const std::wstring& path, EPictureStyle style)
{
  Set_Wallpaper_Style(style == PICTURE_SPAN);
  // The system takes the path as wide text. A refusal (a policy that fixes the
  // wallpaper) or a path the setting cannot hold whole leaves the desktop as it was.
  std::wstring text = path;
  if (!SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, &text[0],
                             SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE)) {
    return false;
  }
  wchar_t now[MAX_PATH + 1] = L"";
  return SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, now, 0) &&
         _wcsicmp(now, path.c_str()) == 0;
}

namespace {

// No larger than a render of this desktop may be, whatever a file claims.
double Largest_History_Pixels()
{
  const SRenderSize screen = Fit_Render_Size(
      GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), Process_Render_Pixels());
  const double screen_pixels = static_cast<double>(screen.Width) * screen.Height;
  const double span_pixels = static_cast<double>(SPAN_LIMITS.MaxPixels);
  return screen_pixels > span_pixels ? screen_pixels : span_pixels;
}

// A History picture back on the desktop, spanned only over the monitors it
// was made for.
bool Install_History_Picture(const SPicture& picture, const std::string& name)
{
  std::wstring path;
  if (!Write_And_Install(picture, Style_On(picture, Read_Monitors()), &path))
    return false;
  Note_Previous_Shown(name, path);
  return true;
}

}  // namespace

void Show_Previous_Wallpaper()
{
  if (IsBusy) {
    MessageBeep(MB_OK);
    return;
  }
  SPicture picture;
  std::string name;
  if (!Load_Previous_Picture(Largest_History_Pixels(), &picture, &name)) {
    MessageBeep(MB_OK);
    return;
  }
  Install_History_Picture(picture, name);
}

bool Show_History_Wallpaper(const std::string& name)
{
  SPicture picture;
  return Load_Named_History_Picture(name, Largest_History_Pixels(), &picture) &&
         Install_History_Picture(picture, name);
}

double History_Picture_Limit()
{
  return Largest_History_Pixels();
}

bool Have_Monitors_Changed()
{
  // Before the first picture there is nothing to compare with.
  if (!HavePictureMonitors)
    return false;
  const SMonitors now = Read_Monitors();
  return now.Count != PictureMonitors.Count ||
         !Same_Monitors(now.Rects, now.Listed, PictureMonitors.Rects, PictureMonitors.Listed);
}
