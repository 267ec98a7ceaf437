/*
 * Runs the program's message loop and, whenever the queue is empty, one scheduling pass. A pass
 * collects settings, shell state and local time, and Decide_Idle_Pass turns them into a decision.
 * Change_Wallpaper is called from this loop, so no further message is fetched here until it
 * returns.
 */
#include "idleloop.h"

#include <windows.h>

#include <ctime>

#include "qlassert.h"
#include "schedule.h"
#include "settings.h"
#include "shellstate_win.h"
#include "tray_win.h"
#include "wallpaper.h"

namespace {

const DWORD IDLE_SLEEP_MS = 50;
bool ChangedThisMinute = false;

}  // namespace

int Run_Idle_Loop()
{
  for (;;) {
    MSG message;
    if (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        Delete_Tray_Icon();
        return static_cast<int>(message.wParam);
      }
      TranslateMessage(&message);
      DispatchMessageA(&message);
      continue;
    }

    const time_t now = std::time(NULL);
    const struct tm* local_time = std::localtime(&now);
    QL_ASSERT(local_time != NULL);

    SIdleInput input;
    input.LowSpecPc = LowSpecPc.Get_Value();
    input.IsBusy = IsBusy;
    input.Now = timeGetTime();
    input.TimeOfLastChange = TimeOfLastChange;
    input.TimerEnum = TextureTimerEnum.Get_Value();
    input.Hour = local_time->tm_hour;
    input.Minute = local_time->tm_min;
    input.ChangedThisMinute = ChangedThisMinute;
    const SIdleDecision decision = Decide_Idle_Pass(input);
    if (decision.Change)
      Change_Wallpaper();
    // At 50 ms a pass, one minute can see about 1200 passes; the latch carried between them keeps
    // a due minute from starting change after change.
    ChangedThisMinute = decision.ChangedThisMinute;

    Sleep(IDLE_SLEEP_MS);
  }
}
