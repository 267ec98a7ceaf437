// The main window procedure, in-process with a real window and the real
// notification area of Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

#include "allocationfault.h"
#include "apiresult.h"
#include "mainwindow_win.h"
#include "resource.h"
#include "settings.h"
#include "shellstate_win.h"
#include "stringtable.h"
#include "tray_win.h"
#include "smartobject.h"
#include "wallpaper.h"
#include "wallpaperpath.h"

namespace {

// Looks for a visible popup menu of this process for up to timeout_ms; closes it when found.
class CMenuWatcher {
public:
  explicit CMenuWatcher(DWORD timeout_ms)
      : Thread([this, timeout_ms] {
          const DWORD start = GetTickCount();
          while (GetTickCount() - start < timeout_ms) {
            HWND menu = NULL;
            while ((menu = FindWindowExA(NULL, menu, "#32768", NULL)) != NULL) {
              DWORD pid = 0;
              GetWindowThreadProcessId(menu, &pid);
              if (pid == GetCurrentProcessId() && IsWindowVisible(menu)) {
                Seen = true;
                PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
                return;
              }
            }
            Sleep(20);
          }
        })
  {
  }
  bool Saw_Menu()
  {
    Thread.join();
    return Seen;
  }

private:
  std::atomic<bool> Seen{false};
  std::thread Thread;
};

class MainWindow : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    g_hInst = GetModuleHandleA(NULL);
    CStringTable::Init();
    Register_Window_Class();
    Create_Main_Window();
  }
};

bool Icon_Is_Shown()
{
  NOTIFYICONDATAA data;
  std::memset(&data, 0, sizeof(data));
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = m_hwndMainWnd;
  data.uID = TRAY_ICON_ID;
  return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

TEST_F(MainWindow, MenuOnlyOnAButtonPressWhileIdle)
{
  const struct {
    bool Busy;
    bool Welcome;
    WPARAM Id;
    LPARAM Event;
    bool Menu;
  } cases[] = {
      {false, false, 1, WM_LBUTTONDOWN, true},    {false, false, 1, WM_RBUTTONDOWN, true},
      {true, false, 1, WM_LBUTTONDOWN, false},    {true, false, 1, WM_RBUTTONDOWN, false},
      {false, true, 1, WM_RBUTTONDOWN, false},    {true, true, 1, WM_LBUTTONDOWN, false},
      {false, false, 1, WM_LBUTTONUP, false},     {false, false, 1, WM_RBUTTONUP, false},
      {false, false, 1, WM_LBUTTONDBLCLK, false}, {false, false, 1, WM_MOUSEMOVE, false},
      {false, false, 2, WM_LBUTTONDOWN, false},
  };
  for (const auto& c : cases) {
    IsBusy = c.Busy;
    IsWelcomeShown = c.Welcome;
    CMenuWatcher watcher(c.Menu ? 5000 : 500);
    EXPECT_EQ(SendMessageA(m_hwndMainWnd, WM_TRAYICON, c.Id, c.Event), 0);
    EXPECT_EQ(watcher.Saw_Menu(), c.Menu) << "busy " << c.Busy << " welcome " << c.Welcome << " id "
                                          << c.Id << " event 0x" << std::hex << c.Event;
  }
  IsBusy = false;
  IsWelcomeShown = false;
}

TEST_F(MainWindow, IconComesBackWhenTheTaskbarIsRecreated)
{
  Add_Tray_Icon();
  ASSERT_TRUE(Icon_Is_Shown());
  // The shell restarts: its icons are gone.
  NOTIFYICONDATAA data;
  std::memset(&data, 0, sizeof(data));
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = m_hwndMainWnd;
  data.uID = TRAY_ICON_ID;
  ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &data));
  ASSERT_FALSE(Icon_Is_Shown());
  SendMessageA(m_hwndMainWnd, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
  EXPECT_TRUE(Icon_Is_Shown());
  Delete_Tray_Icon();
  EXPECT_FALSE(Icon_Is_Shown());
  // Removing a lost icon is harmless.
  Delete_Tray_Icon();
}

// The last write time of a file, 0 when there is none.
ULONGLONG Write_Time(const char* path)
{
  WIN32_FILE_ATTRIBUTE_DATA data;
  wchar_t wide[2000];
  MultiByteToWideChar(CP_UTF8, 0, path, -1, wide, 2000);
  if (!GetFileAttributesExW(wide, GetFileExInfoStandard, &data))
    return 0;
  return (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) |
         data.ftLastWriteTime.dwLowDateTime;
}

// The width and height of the BMP file at path; 0 x 0 when there is none.
void Bmp_Size(const char* path, int* width, int* height)
{
  *width = 0;
  *height = 0;
  FILE* file = std::fopen(path, "rb");
  if (file == NULL)
    return;
  unsigned char header[26] = {};
  if (std::fread(header, 1, sizeof(header), file) == sizeof(header)) {
    std::memcpy(width, header + 18, 4);
    std::memcpy(height, header + 22, 4);
  }
  std::fclose(file);
}

// Memory that runs out at any of the change's large allocations abandons that
// change: the old picture stays, the idle state comes back, nothing of the
// scene or its context is left, and the next change works. The history's copy
// is made after the picture is installed, so it is off here. With several
// monitors (shell.allocation_two_monitors) the change makes one scene per
// monitor and fails in each of them.
TEST_F(MainWindow, MemoryFailureAbandonsTheChange)
{
  const int history_size = HistorySize.Get_Value();
  HistorySize.Set_Value(0);
  char path[4000];
  ASSERT_TRUE(Get_Program_Wallpaper_Path(path, sizeof(path)));
  Add_Tray_Icon();
  Change_Wallpaper();
  const ULONGLONG first = Write_Time(path);
  ASSERT_NE(0u, first) << "the first change wrote no picture";
  int width = 0;
  int height = 0;
  Bmp_Size(path, &width, &height);
  const int monitors = GetSystemMetrics(SM_CMONITORS);
  std::printf("%d monitors: a picture of %d x %d\n", monitors, width, height);
  if (monitors > 1 && PerMonitor.Get_Value()) {
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), width) << "not a picture of every monitor";
    EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), height);
  }

  bool completed = false;
  int refusals = 0;
  for (int skip = 0; skip < 40 && !completed; skip += 1 + skip / 2) {
    SCOPED_TRACE(::testing::Message() << "refused after " << skip << " large allocations");
    const ULONGLONG before = Write_Time(path);
    Sleep(20);
    Arm_Allocation_Fault(64 * 1024, skip);
    Change_Wallpaper();
    Disarm_Allocation_Fault();
    EXPECT_FALSE(IsBusy);
    EXPECT_EQ(0, CSmartObject::Get_Count());
    EXPECT_EQ(nullptr, wglGetCurrentContext());
    EXPECT_TRUE(Icon_Is_Shown());
    if (Refused_Allocations() > 0) {
      ++refusals;
      EXPECT_EQ(before, Write_Time(path)) << "an abandoned change replaced the picture";
    } else {
      completed = true;
      EXPECT_NE(before, Write_Time(path));
    }
  }
  EXPECT_GE(refusals, 3) << "too few large allocations were refused to test anything";
  EXPECT_TRUE(completed) << "no change got through with the fault disarmed late enough";

  // Disarmed, the next change works again.
  const ULONGLONG before = Write_Time(path);
  Sleep(20);
  Change_Wallpaper();
  EXPECT_NE(before, Write_Time(path));
  Delete_Tray_Icon();
  HistorySize.Set_Value(history_size);
}

// While an action of the History window (or a change) runs, a drawing
// command reached through a nested message loop changes nothing; once the
// action is over the same command draws.
TEST_F(MainWindow, DrawingCommandsWaitWhileBusy)
{
  const int history_size = HistorySize.Get_Value();
  HistorySize.Set_Value(0);
  char path[4000];
  ASSERT_TRUE(Get_Program_Wallpaper_Path(path, sizeof(path)));
  Add_Tray_Icon();
  Change_Wallpaper();
  const ULONGLONG first = Write_Time(path);
  ASSERT_NE(0u, first);
  Sleep(20);
  IsBusy = true;
  EXPECT_EQ(SendMessageA(m_hwndMainWnd, WM_COMMAND, ID_CHANGEWALLPAPER, 0), 0);
  IsBusy = false;
  EXPECT_EQ(first, Write_Time(path)) << "a change ran while busy";
  Sleep(20);
  EXPECT_EQ(SendMessageA(m_hwndMainWnd, WM_COMMAND, ID_CHANGEWALLPAPER, 0), 0);
  EXPECT_NE(first, Write_Time(path)) << "the change did not follow once idle";
  Delete_Tray_Icon();
  HistorySize.Set_Value(history_size);
}

TEST_F(MainWindow, UnknownCommandsGoToDefaultProcessing)
{
  EXPECT_EQ(SendMessageA(m_hwndMainWnd, WM_COMMAND, 12345, 0), 0);
  EXPECT_TRUE(IsWindow(m_hwndMainWnd));
  // Not drawn and never shown.
  EXPECT_FALSE(IsWindowVisible(m_hwndMainWnd));
  RECT rc;
  GetWindowRect(m_hwndMainWnd, &rc);
  EXPECT_EQ(rc.right - rc.left, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(rc.bottom - rc.top, GetSystemMetrics(SM_CYSCREEN));
}

using ApiResultDeathTest = ::testing::Test;

// The box waits for a click; a helper thread reads it out and presses OK.
void Fail_Window_Creation()
{
  std::thread dismisser([] {
    for (int i = 0; i < 200; ++i) {
      HWND box = FindWindowA("#32770", "Skyloom");
      if (box != NULL) {
        Sleep(100);
        char text[500] = "";
        GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
        std::fprintf(stderr, "box: %s\n", text);
        std::fflush(stderr);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return;
      }
      Sleep(50);
    }
  });
  dismisser.detach();
  Set_Api_Failure_Report(API_REPORT_IN_MESSAGE_BOX);
  SetLastError(1400);
  Check_Api_Result(0, 0, "CreateWindow");
}

TEST_F(ApiResultDeathTest, FailureShowsTheCallAndErrorAndEndsWithOne)
{
  EXPECT_EXIT(Fail_Window_Creation(), ::testing::ExitedWithCode(1),
              "box: CreateWindow failed: Error 1400\\.");
  EXPECT_EQ(Check_Api_Result(42, 0, "RegisterClassEx"), 42);
}

}  // namespace
