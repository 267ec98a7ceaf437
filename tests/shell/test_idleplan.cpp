/*
 * Checks the decision of one idle pass and the limit on repeated failure notices. Each row of the
 * first test adjusts a fresh set of quiet facts and compares the whole resulting plan, so rows do
 * not affect one another. The second test works the other way: its steps share one record of
 * notices, and their order matters.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "changefailure.h"
#include "displaychange.h"
#include "idleplan.h"

namespace {

// 2026-12-18 10:20:00 UTC, a Friday; the schedule "every 15 minutes" is due.
const int64_t NOW = 1797589200;

// The baseline in which nothing is due: the schedule is hourly and the minute is 20. Flags not set
// here are false, so each table row shows only what it changes.
SIdleFacts Quiet()
{
  SIdleFacts facts = {};
  facts.Now = 100000;
  facts.TimeOfLastChange = 90000;
  facts.TimerEnum = 2;  // every hour
  facts.Hour = 10;
  facts.Minute = 20;
  facts.Seconds = NOW;
  // 600 seconds before 10:20 is 10:10, after the 10:00 change, so no hour counts as missed.
  facts.LastChangeTime = static_cast<uint32_t>(NOW - 600);
  return facts;
}

// One pass decides from its facts alone: what to change now and which pending
// checks are done.
TEST(IdlePlan, Table)
{
  const struct {
    const char* Name;
    // Lambdas without captures convert to this plain function pointer.
    void (*Set)(SIdleFacts*);
    SIdlePlan Want;
  } cases[] = {
      {"nothing due", [](SIdleFacts*) {}, {false, false, true, false}},
      {"a due minute", [](SIdleFacts* f) { f->Minute = 0; }, {true, true, true, true}},
      {"the due minute again",
       [](SIdleFacts* f) {
         f->Minute = 0;
         f->ChangedThisMinute = true;
       },
       {false, true, true, false}},
      {"a pending check, nothing missed",
       [](SIdleFacts* f) { f->CatchUpCheckPending = true; },
       {false, false, true, false}},
      {"a pending check after a missed hour",
       [](SIdleFacts* f) {
         f->CatchUpCheckPending = true;
         // 7200 seconds back is 08:20, so the changes of 09:00 and 10:00 were missed.
         f->LastChangeTime = static_cast<uint32_t>(NOW - 7200);
       },
       {true, false, true, true}},
      {"a missed hour while locked",
       [](SIdleFacts* f) {
         f->CatchUpCheckPending = true;
         // Otherwise the same facts as the row before. The check is not reported done, so it stays
         // pending while the lock lasts.
         f->Locked = true;
         f->LastChangeTime = static_cast<uint32_t>(NOW - 7200);
       },
       {false, false, false, false}},
      {"a display that has not settled",
       [](SIdleFacts* f) {
         f->DisplayChangePending = true;
         // One millisecond short of the settle time; the next row has exactly the settle time
         // behind it, which is enough.
         f->LastDisplayMessage = f->Now - DISPLAY_SETTLE_MS + 1;
       },
       {false, false, true, false}},
      {"a settled display",
       [](SIdleFacts* f) {
         f->DisplayChangePending = true;
         f->LastDisplayMessage = f->Now - DISPLAY_SETTLE_MS;
       },
       {true, false, true, true}},
      {"a display change with the schedule never",
       [](SIdleFacts* f) {
         f->TimerEnum = 4;
         f->DisplayChangePending = true;
       },
       {false, false, true, true}},
      {"continuous mode after its pause",
       [](SIdleFacts* f) {
         f->LowSpecPc = true;
         // The pause must exceed 2000 ms, so 2001 is the shortest that counts.
         f->TimeOfLastChange = f->Now - 2001;
       },
       {true, false, true, true}},
      {"continuous mode while busy",
       [](SIdleFacts* f) {
         f->LowSpecPc = true;
         f->IsBusy = true;
         // The pause is long over at 100000 ms, so only the busy flag holds the change back.
         f->TimeOfLastChange = 0;
       },
       {false, false, true, true}},
  };
  for (const auto& c : cases) {
    SIdleFacts facts = Quiet();
    c.Set(&facts);
    const SIdlePlan plan = Plan_Idle_Pass(facts);
    EXPECT_EQ(c.Want.Change, plan.Change) << c.Name;
    EXPECT_EQ(c.Want.ChangedThisMinute, plan.ChangedThisMinute) << c.Name;
    EXPECT_EQ(c.Want.CatchUpCheckDone, plan.CatchUpCheckDone) << c.Name;
    EXPECT_EQ(c.Want.DisplayChangeDone, plan.DisplayChangeDone) << c.Name;
  }
}

// A failed change is told once; the same kind again within a day is not, the
// other kind is, and a day later it is told again.
TEST(ChangeFailure, OnceADayPerKind)
{
  // Carried through all steps. The quiet time runs from the last notice told, not from the last
  // failure: the untold one at NOW + 60 does not delay the notice at NOW + FAILURE_QUIET_SECONDS.
  // After the clock is set back, the notice told then starts a new quiet time, so a failure 10
  // seconds later is not told.
  SFailureNotices notices;
  const struct {
    EChangeFailure Kind;
    int64_t At;
    bool Told;
  } steps[] = {
      {CHANGE_FAILED_WRITE, NOW, true},
      {CHANGE_FAILED_WRITE, NOW + 60, false},
      {CHANGE_FAILED_INSTALL, NOW + 120, true},
      {CHANGE_FAILED_WRITE, NOW + FAILURE_QUIET_SECONDS - 1, false},
      {CHANGE_FAILED_WRITE, NOW + FAILURE_QUIET_SECONDS, true},
      {CHANGE_FAILED_WRITE, NOW + FAILURE_QUIET_SECONDS + 5, false},
      // The clock set back a year: long ago, told.
      {CHANGE_FAILED_INSTALL, NOW - 365 * 86400, true},
      {CHANGE_FAILED_INSTALL, NOW - 365 * 86400 + 10, false},
  };
  int i = 0;
  for (const auto& step : steps) {
    EXPECT_EQ(step.Told, Should_Tell_Failure(&notices, step.Kind, step.At)) << "step " << i;
    i++;
  }
}

}  // namespace
