#include "sessionevents_win.h"

#include <wtsapi32.h>

#include "wallpaper.h"

bool SessionLocked = false;
bool CatchUpCheckPending = true;
bool DisplayChangePending = false;
uint32_t LastDisplayMessage = 0;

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
        SessionLocked = true;
      } else if (wParam == WTS_SESSION_UNLOCK) {
        SessionLocked = false;
        CatchUpCheckPending = true;
      }
      break;
    case WM_POWERBROADCAST:
      if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND)
        CatchUpCheckPending = true;
      break;
    case WM_DISPLAYCHANGE:
      DisplayChangePending = true;
      LastDisplayMessage = timeGetTime();
      break;
    case WM_SETTINGCHANGE:
      // A work area changes with the taskbar too; only a new monitor layout
      // needs a new picture. The program's own wallpaper call arrives here as well.
      if (wParam == SPI_SETWORKAREA && Have_Monitors_Changed()) {
        DisplayChangePending = true;
        LastDisplayMessage = timeGetTime();
      }
      break;
    default:
      break;
  }
}
