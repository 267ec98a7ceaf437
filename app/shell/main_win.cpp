#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <string>

#include "apiresult.h"
#include "commandline.h"
#include "configurecmd_win.h"
#include "firstlanguage.h"
#include "help.h"
#include "history_win.h"
#include "idleloop.h"
#include "mainwindow_win.h"
#include "qlmath.h"
#include "resource.h"
#include "scenecodecmd_win.h"
#include "settings.h"
#include "shellstate_win.h"
#include "skyloomversion.h"
#include "stringtable.h"
#include "tray_win.h"
#include "wallpaper.h"

namespace {

const UINT TASKBAR_MINIMIZE_ALL = 419;
const DWORD WELCOME_DELAY_MS = 750;

const char* const WELCOME_CAPTION = "Skyloom - Astronomical Wallpaper Generator";
const char* const WELCOME_TEXT =
    "Thank you for installing Skyloom by Quillon !\n"
    "Skyloom creates stunning wallpaper images for your desktop.\n\n"
    "Please take note of the SKY icon in the System Tray.\n"
    "Whenever Skyloom is creating an image, this SKY icon will change from blue to red.\n"
    "You may click on the SKY icon to see a menu of options.\n\n"
    "Enjoy !";

// A second start hands its requests to the running instance and ends; it
// touches no setting.
int Forward_To_First_Instance(const CCommandLine& command_line, const char* command_text)
{
  HWND running = FindWindowA(MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE);
  if (running == NULL)
    return 0;
  if (command_line.Has_Switch("-CONFIGURE"))
    PostMessageA(running, WM_COMMAND, ID_CONFIGURE, 0);
  if (command_line.Has_Switch("-CHANGEWALLPAPER"))
    PostMessageA(running, WM_COMMAND, ID_CHANGEWALLPAPER, 0);
  if (command_line.Has_Switch("-HISTORY"))
    PostMessageA(running, WM_COMMAND, ID_HISTORY, 0);
  std::string code;
  if (Find_Code_Switch(command_text, &code)) {
    COPYDATASTRUCT data = {COPYDATA_SCENE_CODE, static_cast<DWORD>(code.size()), &code[0]};
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                        5000, &answer);
  }
  return 0;
}

void Show_Welcome()
{
  Sleep(WELCOME_DELAY_MS);
  // The message box dispatches messages while it is open, so tray clicks still reach the main
  // window; this flag makes it ignore them.
  IsWelcomeShown = true;
  MessageBoxA(m_hwndMainWnd, WELCOME_TEXT, WELCOME_CAPTION, MB_ICONINFORMATION | MB_OK);
  IsWelcomeShown = false;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_text, int)
{
  // A failed Windows call is told in a message box: the program has no console.
  Set_Api_Failure_Report(API_REPORT_IN_MESSAGE_BOX);
  const CCommandLine command_line(command_text);

  char mutex_name[500];
  std::snprintf(mutex_name, sizeof(mutex_name), "Quillon %s Mutex", "Skyloom");
  // Stays open for the life of the process.
  CreateMutexA(NULL, FALSE, mutex_name);
  if (GetLastError() != 0)
    return Forward_To_First_Instance(command_line, command_text != NULL ? command_text : "");

  g_hInst = instance;
  // Shell "open" may hand the document to a COM verb handler, which needs COM
  // on the calling thread; the thread is the program's one GUI thread.
  const HRESULT com = CoInitializeEx(NULL, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  if (UCA.Get_Value() == 0)
    Choose_First_Language();
  UCA.Increment();
  Seed_Random(timeGetTime());
  CStringTable::Init();
  Parse_Affiliate_Number();
  VersionMajor.Set_Value(SKYLOOM_VERSION_MAJOR);
  VersionMinor.Set_Value(SKYLOOM_VERSION_MINOR);

  Register_Window_Class();
  INITCOMMONCONTROLSEX controls = {sizeof(controls),
                                   ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  Create_Main_Window();

  if (command_line.Has_Switch("-MINIMIZEALL")) {
    HWND taskbar = FindWindowA("Shell_TrayWnd", NULL);
    if (taskbar != NULL)
      PostMessageA(taskbar, WM_COMMAND, TASKBAR_MINIMIZE_ALL, 0);
  }

  Add_Tray_Icon();
  // What a killed change left behind; before the first change can save anything.
  Remove_History_Leftovers();

  if (command_line.Has_Switch("-CHANGEWALLPAPER")) {
    Change_Wallpaper();
    if (UCA.Get_Value() == 1)
      Show_Welcome();
  }
  std::string code;
  if (Find_Code_Switch(command_text != NULL ? command_text : "", &code))
    Open_Scene_Code_Text(m_hwndMainWnd, code);
  if (command_line.Has_Switch("-HISTORY"))
    PostMessageA(m_hwndMainWnd, WM_COMMAND, ID_HISTORY, 0);
  // The sheet is modal: the idle loop starts when it is closed.
  if (command_line.Has_Switch("-CONFIGURE"))
    Open_Configure_Where_Left(m_hwndMainWnd);

  const int exit_code = Run_Idle_Loop();
  if (SUCCEEDED(com))
    CoUninitialize();
  return exit_code;
}
