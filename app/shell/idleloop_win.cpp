/*
 * Pumps the thread's window messages and drives wallpaper changes from the same loop. Each message
 * handled restarts the loop, so the schedule is reached only when the queue is empty. That part
 * gathers settings, clocks and session events into SIdleFacts, asks Plan_Idle_Pass, and carries
 * out its answer.
 */
#include "idleloop.h"

#include <windows.h>

#include <ctime>

#include "historywindow_win.h"
#include "idleplan.h"
#include "qlassert.h"
#include "sessionevents_win.h"
#include "settings.h"
#include "shellstate_win.h"
#include "tray_win.h"
#include "wallpaper.h"

namespace {

const DWORD IDLE_SLEEP_MS = 50;

}  // namespace

int Run_Idle_Loop()
{
  // Kept across passes, since at 50 ms each up to 1200 passes can see the same hour and minute.
  bool changed_this_minute = false;
  for (;;) {
    MSG message;
    if (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
      // PeekMessageA returns WM_QUIT like any other message, so the loop must test for it itself.
      if (message.message == WM_QUIT) {
        Delete_Tray_Icon();
        return static_cast<int>(message.wParam);
      }
      if (History_Window_Message(&message))
        continue;
      TranslateMessage(&message);
      DispatchMessageA(&message);
      continue;
    }

    if (Get_Session_Events().WorkAreaChanged)
      Work_Area_Checked(Have_Monitors_Changed());

    const time_t now = std::time(NULL);
    const struct tm* local_time = std::localtime(&now);
    QL_ASSERT(local_time != NULL);
    const SSessionEvents& events = Get_Session_Events();
    SIdleFacts facts;
    facts.LowSpecPc = LowSpecPc.Get_Value();
    facts.IsBusy = IsBusy;
    facts.Now = timeGetTime();
    facts.TimeOfLastChange = TimeOfLastChange;
    facts.TimerEnum = TextureTimerEnum.Get_Value();
    facts.Hour = local_time->tm_hour;
    facts.Minute = local_time->tm_min;
    facts.Seconds = static_cast<int64_t>(now);
    facts.LastChangeTime = static_cast<uint32_t>(LastChangeTime.Get_Value());
    facts.ChangedThisMinute = changed_this_minute;
    facts.Locked = events.Locked;
    facts.CatchUpCheckPending = events.CatchUpCheckPending;
    facts.DisplayChangePending = events.DisplayChangePending;
    facts.LastDisplayMessage = events.LastDisplayMessage;

    const SIdlePlan plan = Plan_Idle_Pass(facts);
    if (plan.CatchUpCheckDone)
      Forget_Catch_Up_Check();
    if (plan.DisplayChangeDone)
      Forget_Display_Change();
    if (plan.Change)
      Change_Wallpaper();
    changed_this_minute = plan.ChangedThisMinute;

    // Without this pause an empty queue would keep the processor spinning; a new message waits at
    // most about 50 ms here.
    Sleep(IDLE_SLEEP_MS);
  }
}
