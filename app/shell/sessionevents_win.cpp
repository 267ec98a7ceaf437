#include "sessionevents_win.h"

#include <wtsapi32.h>

namespace {

SSessionEvents Events;

void Note_Display_Change()
{
  Events.DisplayChangePending = true;
  Events.LastDisplayMessage = timeGetTime();
}

}  // namespace

void Register_Session_Events(HWND hwnd)
{
  WTSRegisterSessionNotification(hwnd, NOTIFY_FOR_THIS_SESSION);
}

void Unregister_Session_Events(HWND hwnd)
{
  WTSUnRegisterSessionNotification(hwnd);
}

void Note_Session_Message(UINT message, WPARAM wParam, LPARAM)
{
  switch (message) {
    case WM_WTSSESSION_CHANGE:
      if (wParam == WTS_SESSION_LOCK) {
        Events.Locked = true;
      } else if (wParam == WTS_SESSION_UNLOCK) {
        Events.Locked = false;
        Events.CatchUpCheckPending = true;
      }
      break;
    case WM_POWERBROADCAST:
      if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND)
        Events.CatchUpCheckPending = true;
      break;
    case WM_DISPLAYCHANGE:
      Note_Display_Change();
      break;
    case WM_SETTINGCHANGE:
      // A work area changes with the taskbar too; only a new monitor layout
      // needs a new picture, which the idle loop finds out. The program's own
      // wallpaper call arrives here as well.
      if (wParam == SPI_SETWORKAREA)
        Events.WorkAreaChanged = true;
      break;
    default:
      break;
  }
}

const SSessionEvents& Get_Session_Events()
{
  return Events;
}

void Ask_Catch_Up_Check()
{
  Events.CatchUpCheckPending = true;
}

void Forget_Catch_Up_Check()
{
  Events.CatchUpCheckPending = false;
}

void Forget_Display_Change()
{
  Events.DisplayChangePending = false;
}

void Work_Area_Checked(bool monitors_changed)
{
  Events.WorkAreaChanged = false;
  if (monitors_changed)
    Note_Display_Change();
}
