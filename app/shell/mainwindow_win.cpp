/*
 * Runs the hidden main window through which the tray icon, menu commands and a second start of the
 * program reach the shell. Register_Window_Class has to run before Create_Main_Window, which needs
 * the class. Main_Window_Proc then sorts the messages: a command passes two gates, one for an open
 * chooser and one for a running change, before it is dispatched. Messages without a case of their
 * own are offered to Note_Session_Message and go on to the default processing. The window is an
 * ordinary top-level one, because broadcasts such as the taskbar's do not reach message-only
 * windows.
 */
#include "mainwindow_win.h"

#include "apiresult.h"
#include "chooser_win.h"
#include "configure_win.h"
#include "configurecmd_win.h"
#include "help.h"
#include "qlassert.h"
#include "resource.h"
#include "scenecodecmd_win.h"
#include "sessionevents_win.h"
#include "shellstate_win.h"
#include "stringtable.h"
#include "history_win.h"
#include "historywindow_win.h"
#include "tray_win.h"
#include "traymenu_win.h"
#include "wallpaper.h"

namespace {

// Broadcast by the taskbar when it is (re)created, e.g. after the shell restarted.
UINT TaskbarCreatedMessage = 0;

void Confirm_Exit(HWND hwnd)
{
  const int answer = MessageBoxW(hwnd, CStringTable::Get_Wide_Text(T_CONFIRMEXIT), L"Skyloom",
                                 MB_ICONQUESTION | MB_YESNO);
  // WM_CLOSE has no case in Main_Window_Proc, so the default processing destroys the window, and
  // WM_DESTROY then ends the message loop.
  if (answer == IDYES)
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
}

// While the chooser is open it draws with the scene's one set of objects, so
// commands that draw or change settings bring it forward instead.
bool Waits_For_Chooser(UINT command)
{
  switch (command) {
    case ID_CHANGEWALLPAPER:
    case ID_SETTINGS:
    case ID_CONFIGURE:
    case ID_PREVIOUSWALLPAPER:
    case ID_OPENSCENECODE:
    case ID_CHOOSEWALLPAPER:
    case ID_HISTORY:
      // Commands not listed here, such as help, exit and copying the code, still run while the
      // chooser is open.
      return Is_Chooser_Open();
    default:
      return false;
  }
}

// A command that draws, reached from a nested loop while a History action or
// a change runs (a message box of the History window): it would change the
// wallpaper under the action.
bool Draws_While_Busy(UINT command)
{
  switch (command) {
    case ID_CHANGEWALLPAPER:
    case ID_PREVIOUSWALLPAPER:
    case ID_OPENSCENECODE:
      return IsBusy;
    default:
      return false;
  }
}

}  // namespace

LRESULT CALLBACK Main_Window_Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  // The number is assigned at run time, so it cannot be a case label. Zero means it was not
  // registered; without that test WM_NULL, which is also 0, would pass for the broadcast.
  if (TaskbarCreatedMessage != 0 && message == TaskbarCreatedMessage) {
    Restore_Tray_Icon();
    return 0;
  }
  switch (message) {
    case WM_DESTROY:
      // The registration belongs to the window handle, so it is undone while the handle is still
      // valid.
      Unregister_Session_Events(hwnd);
      PostQuitMessage(0);
      return 0;
    case WM_COMMAND:
      // The chooser is asked first: if it is open while a change runs, the command brings it
      // forward and does not beep.
      if (Waits_For_Chooser(LOWORD(wParam))) {
        Bring_Chooser_Forward();
        return 0;
      }
      if (Draws_While_Busy(LOWORD(wParam))) {
        MessageBeep(MB_OK);
        return 0;
      }
      switch (LOWORD(wParam)) {
        case ID_CHANGEWALLPAPER:
          Change_Wallpaper();
          return 0;
        case ID_EXIT:
          Confirm_Exit(hwnd);
          return 0;
        case ID_SETTINGS:
          Open_Configure(hwnd, PAGE_SETTINGS);
          return 0;
        case ID_CONFIGURE:
          Open_Configure_Where_Left(hwnd);
          return 0;
        case ID_HELP:
          Open_Help();
          return 0;
        case ID_KEEPWALLPAPER:
          Keep_Current_Wallpaper();
          return 0;
        case ID_PREVIOUSWALLPAPER:
          Show_Previous_Wallpaper();
          return 0;
        case ID_OPENKEPTWALLPAPERS:
          Open_Kept_Wallpapers();
          return 0;
        case ID_COPYSCENECODE:
          Copy_Scene_Code(hwnd);
          return 0;
        case ID_OPENSCENECODE:
          Open_Scene_Code(hwnd, "");
          return 0;
        case ID_CHOOSEWALLPAPER:
          Open_Chooser(hwnd);
          return 0;
        case ID_HISTORY:
          Open_History_Window(hwnd);
          return 0;
        default:
          break;
      }
      break;
    case WM_COPYDATA: {
      // "-CODE" from a second start: opened once this message has returned.
      const COPYDATASTRUCT* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      if (data == NULL || data->dwData != COPYDATA_SCENE_CODE || data->lpData == NULL)
        return FALSE;
      // The sender's data is valid only until this message returns, so it is copied now. The
      // opening is posted because a box or a drawing would otherwise keep the second start
      // waiting.
      Note_Forwarded_Code(data->lpData, data->cbData);
      PostMessageA(hwnd, WM_OPEN_FORWARDED_CODE, 0, 0);
      return TRUE;
    }
    case WM_OPEN_FORWARDED_CODE:
      if (Is_Chooser_Open())
        Bring_Chooser_Forward();
      else
        Open_Forwarded_Code(hwnd);
      return 0;
    case WM_TRAYICON:
      // lParam carries the mouse message and wParam the icon's number. While the chooser is open,
      // a press of either button raises it and no menu appears.
      if (Is_Chooser_Open() && (lParam == WM_LBUTTONDOWN || lParam == WM_RBUTTONDOWN)) {
        Bring_Chooser_Forward();
        return 0;
      }
      if (wParam == 1 && (lParam == WM_LBUTTONDOWN || lParam == WM_RBUTTONDOWN) && !IsBusy &&
          !IsWelcomeShown) {
        Show_Tray_Menu(hwnd);
      }
      return 0;
    default:
      Note_Session_Message(message, wParam, lParam);
      break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void Register_Window_Class()
{
  QL_ASSERT(g_hInst != NULL);
  WNDCLASSEXA window_class = {};
  window_class.cbSize = sizeof(window_class);
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = Main_Window_Proc;
  window_class.hInstance = g_hInst;
  window_class.hIcon = LoadIconA(g_hInst, MAKEINTRESOURCEA(IDI_IDLE));
  window_class.hIconSm = static_cast<HICON>(
      LoadImageA(g_hInst, MAKEINTRESOURCEA(IDI_IDLE), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
  window_class.hCursor = LoadCursor(NULL, IDC_ARROW);
  window_class.lpszClassName = MAIN_WINDOW_CLASS;
  Check_Api_Result(RegisterClassExA(&window_class), 0, "RegisterClassEx");
  // The system gives one number per string, so this is the number the taskbar broadcasts.
  TaskbarCreatedMessage = RegisterWindowMessageA("TaskbarCreated");
}

void Create_Main_Window()
{
  HWND hwnd = CreateWindowExA(0, MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE, WS_OVERLAPPEDWINDOW, 0, 0,
                              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), NULL,
                              NULL, g_hInst, NULL);
  // m_hwndMainWnd is not yet set while CreateWindowExA sends its first messages, so code reached
  // from those must use the hwnd it is passed.
  m_hwndMainWnd =
      reinterpret_cast<HWND>(Check_Api_Result(reinterpret_cast<intptr_t>(hwnd), 0, "CreateWindow"));
  ShowWindow(m_hwndMainWnd, SW_HIDE);
  UpdateWindow(m_hwndMainWnd);
  Register_Session_Events(m_hwndMainWnd);
}
