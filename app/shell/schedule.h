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
};

struct SIdleDecision {
  bool Change;             // run Change_Wallpaper now
  bool ChangedThisMinute;  // the latch after this pass (and after the change, if any)
};

// One pass: the schedule with its latch (exactly one change per due minute), or
// continuous mode, which ignores both schedule and latch.
SIdleDecision Decide_Idle_Pass(const SIdleInput& input);

#endif
