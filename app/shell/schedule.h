#ifndef SCHEDULE_H
#define SCHEDULE_H

#include <cstdint>

// Continuous mode waits this long after the end of one change before the next.
const uint32_t CONTINUOUS_PAUSE_MS = 2000;

// True when the schedule value wants a change in this local minute. Values
// outside 0..4 (only possible from a hand-edited registry) mean never.
bool Is_Schedule_Due(int timer_enum, int hour, int minute);

// What one pass of the idle loop sees.
struct SIdleInput {
  bool LowSpecPc;  // continuous mode
  bool IsBusy;
  uint32_t Now;               // multimedia timer, ms
  uint32_t TimeOfLastChange;  // multimedia timer at the end of the last change
  int TimerEnum;
  int Hour;
  int Minute;
  bool ChangedThisMinute;  // the latch
  bool Locked;             // the session is locked: no scheduled or catch-up change
  bool CatchUpDue;         // a check after start, resume or unlock found a missed change
  bool DisplayChangeDue;   // the display changed and has settled
};

struct SIdleDecision {
  bool Change;             // run Change_Wallpaper now
  bool ChangedThisMinute;  // the latch after this pass (and after the change, if any)
  bool CatchUpChecked;     // the pending catch-up check is done
  bool DisplayChangeDone;  // the change covers the changed display
};

// One pass: the schedule with its latch (exactly one change per due minute), or
// continuous mode, which ignores both schedule and latch. A catch-up or a
// settled display change is one more reason for the pass's one change; a change
// in a due minute sets the latch, so that minute gets no second one. While the
// session is locked the pass changes nothing and the checks wait for the unlock.
SIdleDecision Decide_Idle_Pass(const SIdleInput& input);

#endif
