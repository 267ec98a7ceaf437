#include "schedule.h"

bool Is_Schedule_Due(int timer_enum, int hour, int minute)
{
  switch (timer_enum) {
    case 0:
      return minute % 15 == 0;
    case 1:
      return minute % 30 == 0;
    case 2:
      return minute == 0;
    case 3:
      return hour == 0 && minute == 0;
    default:
      return false;
  }
}

SIdleDecision Decide_Idle_Pass(const SIdleInput& input)
{
  SIdleDecision decision = {false, input.ChangedThisMinute};
  if (input.LowSpecPc) {
    // Unsigned difference, so the timer's wrap after 49.7 days does not stop it.
    decision.Change = !input.IsBusy && input.Now - input.TimeOfLastChange > CONTINUOUS_PAUSE_MS;
    return decision;
  }
  if (!Is_Schedule_Due(input.TimerEnum, input.Hour, input.Minute)) {
    decision.ChangedThisMinute = false;
  } else if (!input.ChangedThisMinute) {
    decision.Change = true;
    decision.ChangedThisMinute = true;
  }
  return decision;
}
