#ifndef IDLEPLAN_H
#define IDLEPLAN_H

#include <cstdint>

// Everything one pass of the idle loop decides from, read at the pass.
struct SIdleFacts {
  bool LowSpecPc;  // continuous mode
  bool IsBusy;
  uint32_t Now;               // multimedia timer, ms
  uint32_t TimeOfLastChange;  // multimedia timer at the end of the last change
  int TimerEnum;
  int Hour;  // local time
  int Minute;
  int64_t Seconds;              // the clock, seconds since 1970
  uint32_t LastChangeTime;      // the stored time of the last finished change, seconds since 1970
  bool ChangedThisMinute;       // the loop's latch
  bool Locked;                  // the session is locked
  bool CatchUpCheckPending;     // after start, resume and unlock
  bool DisplayChangePending;    // a display message came after the last change started
  uint32_t LastDisplayMessage;  // multimedia timer when the latest one came
};

// What the pass does.
struct SIdlePlan {
  bool Change;             // run Change_Wallpaper now
  bool ChangedThisMinute;  // the latch after this pass
  bool CatchUpCheckDone;   // forget the pending catch-up check
  bool DisplayChangeDone;  // forget the pending display change (before the change runs:
                           // a display message during it asks for one more picture)
};

// The whole decision of one pass: the schedule and its latch or continuous
// mode (Decide_Idle_Pass), the catch-up check (Is_Catch_Up_Due) and a settled
// display change (Decide_Display_Change). Reads nothing but facts.
SIdlePlan Plan_Idle_Pass(const SIdleFacts& facts);

#endif
