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
  SIdleDecision decision = {false, input.ChangedThisMinute, false, false};
  if (input.LowSpecPc) {
    // Unsigned difference, so the timer's wrap after 49.7 days does not stop it.
    decision.Change = !input.IsBusy && input.Now - input.TimeOfLastChange > CONTINUOUS_PAUSE_MS;
    // The changes that follow every two seconds catch up and take the new display.
    decision.CatchUpChecked = true;
    decision.DisplayChangeDone = true;
    return decision;
  }
  const bool due = Is_Schedule_Due(input.TimerEnum, input.Hour, input.Minute);
  if (!due)
    decision.ChangedThisMinute = false;
  if (input.Locked)
    return decision;
  decision.CatchUpChecked = true;
  decision.Change = (due && !input.ChangedThisMinute) || input.CatchUpDue || input.DisplayChangeDue;
  if (decision.Change) {
    decision.DisplayChangeDone = true;
    decision.ChangedThisMinute = due;
  }
  return decision;
}
