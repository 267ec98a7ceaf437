/*
 * Turns one pass's facts into a plan and changes no state itself, so the caller must store the
 * latch and clear the pending flags. The catch-up and display checks come first because
 * Decide_Idle_Pass takes their results as input.
 */
#include "idleplan.h"

#include "catchup.h"
#include "displaychange.h"
#include "schedule.h"

SIdlePlan Plan_Idle_Pass(const SIdleFacts& facts)
{
  SIdleInput input;
  input.LowSpecPc = facts.LowSpecPc;
  input.IsBusy = facts.IsBusy;
  input.Now = facts.Now;
  input.TimeOfLastChange = facts.TimeOfLastChange;
  input.TimerEnum = facts.TimerEnum;
  input.Hour = facts.Hour;
  input.Minute = facts.Minute;
  input.ChangedThisMinute = facts.ChangedThisMinute;
  input.Locked = facts.Locked;
  input.CatchUpDue = facts.CatchUpCheckPending && !facts.Locked &&
                     Is_Catch_Up_Due(facts.LastChangeTime, facts.Seconds, facts.TimerEnum);
  const EDisplayAction display = Decide_Display_Change(
      facts.DisplayChangePending, facts.LastDisplayMessage, facts.Now, facts.TimerEnum);
  input.DisplayChangeDue = display == DISPLAY_CHANGE;
  const SIdleDecision decision = Decide_Idle_Pass(input);

  SIdlePlan plan;
  plan.Change = decision.Change;
  plan.ChangedThisMinute = decision.ChangedThisMinute;
  plan.CatchUpCheckDone = decision.CatchUpChecked;
  // DISPLAY_DROP ends the request without a picture; otherwise it stays pending until
  // Decide_Idle_Pass reports it done.
  plan.DisplayChangeDone = display == DISPLAY_DROP || decision.DisplayChangeDone;
  return plan;
}
