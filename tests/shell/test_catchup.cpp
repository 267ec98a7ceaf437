/*
 * Checks the rules that decide when the picture changes: whether a due time was missed since the
 * stored last change, whether a burst of display messages has settled, and how one idle pass
 * combines these answers with the schedule, the session lock and the latch. The decisions get the
 * time and state as arguments, so the tests pass invented clocks and carry the state from pass to
 * pass themselves. The time zone is the exception: it belongs to the whole process, and the
 * CatchUp fixture sets it before each of its tests and resets it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "catchup.h"
#include "displaychange.h"
#include "schedule.h"

namespace {

// Seconds since 1970 of a UTC date and time, by the proleptic calendar.
int64_t Utc(int year, int month, int day, int hour, int minute, int second)
{
  // Years are counted from March here, so January and February belong to the year before and a
  // leap day comes last in its year.
  year -= month <= 2 ? 1 : 0;
  // Integer division rounds toward zero; taking off 399 first makes negative years round down to
  // their 400-year era.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  // Days since 1 March. For 18 December the month index is 9, (153 * 9 + 2) / 5 gives the 275 days
  // from March to November, and 17 more make 292.
  const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // An era has 146097 days, and 719468 days lie between 1 March of year 0 and 1 January 1970. That
  // January day gives 4 * 146097 + 135080 - 719468 = 0.
  const int64_t days = era * 146097 + day_of_era - 719468;
  return days * 86400 + hour * 3600 + minute * 60 + second;
}

// Setting the variable alone may not be enough, because the C library keeps the zone it has read;
// tzset makes it read the variable again.
void Set_Time_Zone(const char* zone)
{
#ifdef _WIN32
  _putenv_s("TZ", zone);
  _tzset();
#else
  setenv("TZ", zone, 1);
  tzset();
#endif
}

class CatchUp : public ::testing::Test {
protected:
  void SetUp() override { Set_Time_Zone("UTC0"); }
  void TearDown() override { Set_Time_Zone("UTC0"); }
};

uint32_t Stored(int64_t seconds)
{
  // Wraps negative times as a 32-bit store would: -5 becomes 0xFFFFFFFB.
  return static_cast<uint32_t>(seconds);
}

struct SCatchUpCase {
  const char* Name;
  // As the rows show, 0 means every 15 minutes, 1 every 30 minutes, 2 hourly, 3 daily and 4 never;
  // 7 and -1 stand for values out of range, which are never due.
  int TimerEnum;
  int64_t LastChange;  // as stored: 32 bits
  int64_t Now;
  bool Due;
};

// At 10:20:30 the latest due times are 10:15 for schedule 0, 10:00 for 1 and 2, and midnight for
// 3.
const int64_t NOW = Utc(2026, 12, 18, 10, 20, 30);

// A change made exactly at a due time counts as that one's change. A stored 0 means no change is
// recorded and is not due, while a stored time later than now is due at once; otherwise a clock
// set back would hold up changes until it had caught up.
const SCatchUpCase CATCH_UP_CASES[] = {
    {"hourly, changed after 10:00", 2, Utc(2026, 12, 18, 10, 5, 0), NOW, false},
    {"hourly, changed at 10:00:00", 2, Utc(2026, 12, 18, 10, 0, 0), NOW, false},
    {"hourly, asleep over 10:00", 2, Utc(2026, 12, 18, 9, 59, 59), NOW, true},
    {"hourly, off for a week", 2, Utc(2026, 12, 11, 9, 0, 0), NOW, true},
    {"15 minutes, changed 10:16", 0, Utc(2026, 12, 18, 10, 16, 0), NOW, false},
    {"15 minutes, changed 10:14", 0, Utc(2026, 12, 18, 10, 14, 59), NOW, true},
    {"30 minutes, changed 10:01", 1, Utc(2026, 12, 18, 10, 1, 0), NOW, false},
    {"30 minutes, changed 9:59", 1, Utc(2026, 12, 18, 9, 59, 0), NOW, true},
    {"daily, changed this morning", 3, Utc(2026, 12, 18, 0, 0, 5), NOW, false},
    {"daily, changed last evening, off at midnight", 3, Utc(2026, 12, 17, 23, 59, 0), NOW, true},
    {"daily, at 00:00:30 after a change at 23:50", 3, Utc(2026, 12, 17, 23, 50, 0),
     Utc(2026, 12, 18, 0, 0, 30), true},
    {"never, off for a year", 4, Utc(2025, 12, 18, 10, 0, 0), NOW, false},
    {"out of range schedule", 7, Utc(2025, 12, 18, 10, 0, 0), NOW, false},
    {"negative schedule", -1, Utc(2025, 12, 18, 10, 0, 0), NOW, false},
    {"no change recorded", 2, 0, NOW, false},
    {"stored time in the future", 2, NOW + 3600, NOW, true},
    {"stored time negative", 2, -5, NOW, true},
    {"clock set back a day", 3, NOW, NOW - 86400, true},
    {"clock set back within the same hour", 2, NOW, NOW - 60, true},
};

TEST_F(CatchUp, Table)
{
  for (const SCatchUpCase& c : CATCH_UP_CASES) {
    EXPECT_EQ(c.Due, Is_Catch_Up_Due(Stored(c.LastChange), c.Now, c.TimerEnum)) << c.Name;
  }
}

// After the catch-up change the stored time is now: no loop of changes, and the
// next one comes with the next due time only.
TEST_F(CatchUp, OneChangeHoweverManyWereMissed)
{
  for (int timer_enum = 0; timer_enum <= 3; timer_enum++) {
    uint32_t last = Stored(Utc(2026, 12, 1, 8, 0, 0));
    int changes = 0;
    // A check every minute for an hour.
    for (int64_t now = NOW; now < NOW + 3600; now += 60) {
      // The checks fall on the half minute, so the 10:30 due time is noticed at 10:30:30.
      if (Is_Catch_Up_Due(last, now, timer_enum)) {
        changes++;
        // Storing the present time is what ends the catch-up: the latest due time is then no
        // longer after the last change.
        last = Stored(now);
      }
    }
    // The missed ones at 10:20:30, then one per due time up to 11:20:
    // 10:30, 10:45, 11:00, 11:15; 10:30, 11:00; 11:00; none.
    const int expected[] = {5, 3, 2, 1};
    EXPECT_EQ(expected[timer_enum], changes) << timer_enum;
  }
}

TEST_F(CatchUp, LatestDueTimes)
{
  int64_t due = 0;
  ASSERT_TRUE(Latest_Due_Time(0, NOW, &due));
  EXPECT_EQ(Utc(2026, 12, 18, 10, 15, 0), due);
  ASSERT_TRUE(Latest_Due_Time(1, NOW, &due));
  EXPECT_EQ(Utc(2026, 12, 18, 10, 0, 0), due);
  // A due time that is exactly now already counts as reached.
  ASSERT_TRUE(Latest_Due_Time(2, Utc(2026, 12, 18, 10, 0, 0), &due));
  EXPECT_EQ(Utc(2026, 12, 18, 10, 0, 0), due);
  ASSERT_TRUE(Latest_Due_Time(3, NOW, &due));
  EXPECT_EQ(Utc(2026, 12, 18, 0, 0, 0), due);
  // The schedule that never changes has no due time at all, which the return value reports.
  EXPECT_FALSE(Latest_Due_Time(4, NOW, &due));
}

#ifndef _WIN32
// Local time decides: midnight in Berlin is 23:00 UTC in winter, and the day
// the clocks go forward is 23 hours long.
TEST_F(CatchUp, LocalMidnightAcrossDaylightSavingTime)
{
  // Berlin is one hour ahead of UTC in winter and two in summer. The zone name needs the system's
  // time zone database.
  Set_Time_Zone("Europe/Berlin");
  int64_t due = 0;
  ASSERT_TRUE(Latest_Due_Time(3, Utc(2026, 12, 18, 10, 0, 0), &due));
  EXPECT_EQ(Utc(2026, 12, 17, 23, 0, 0), due);
  // 29 March 2026, 05:00 local summer time is 03:00 UTC; midnight was 23:00 UTC.
  ASSERT_TRUE(Latest_Due_Time(3, Utc(2026, 3, 29, 3, 0, 0), &due));
  // This midnight came before the clocks went forward and so has the winter offset. Going back
  // five hours from 05:00 summer time would give 22:00 UTC, an hour too early.
  EXPECT_EQ(Utc(2026, 3, 28, 23, 0, 0), due);
  ASSERT_TRUE(Latest_Due_Time(2, Utc(2026, 3, 29, 3, 10, 0), &due));
  EXPECT_EQ(Utc(2026, 3, 29, 3, 0, 0), due);
  // A change at 23:30 UTC on the 28th came after that midnight.
  EXPECT_FALSE(Is_Catch_Up_Due(Stored(Utc(2026, 3, 28, 23, 30, 0)), Utc(2026, 3, 29, 3, 0, 0), 3));
  // 22:30 UTC is 23:30 local time on the 28th, before midnight, so the daily change was missed.
  EXPECT_TRUE(Is_Catch_Up_Due(Stored(Utc(2026, 3, 28, 22, 30, 0)), Utc(2026, 3, 29, 3, 0, 0), 3));
}
#endif

// One pass every 50 ms; returns the times of the changes.
std::string Passes(const uint32_t* messages, int message_count, uint32_t end, int timer_enum)
{
  std::string changes;
  bool pending = false;
  uint32_t last_message = 0;
  int next = 0;
  for (uint32_t now = messages[0]; now <= end; now += 50) {
    // Takes in every message that has arrived by this pass. Each overwrites last_message, so the
    // quiet time starts again.
    while (next < message_count && messages[next] <= now) {
      pending = true;
      last_message = messages[next++];
    }
    const EDisplayAction action = Decide_Display_Change(pending, last_message, now, timer_enum);
    if (action == DISPLAY_CHANGE)
      changes += std::to_string(now) + " ";
    // A change and a drop both settle the message. If it stayed pending, every later pass would
    // change the picture again.
    if (action != DISPLAY_WAIT)
      pending = false;
  }
  return changes;
}

TEST(DisplayChange, ABurstGivesOnePictureAfterTheLastMessage)
{
  const uint32_t burst[] = {1000, 1100, 1500, 2600, 2650};
  // The quiet time is 3000 ms from the last message: 2650 + 3000 = 5650. The gap of 1100 ms inside
  // the burst is too short to count as its end.
  EXPECT_EQ("5650 ", Passes(burst, 5, 20000, 2));
  // Two bursts far apart: two pictures.
  const uint32_t two[] = {1000, 1200, 9000};
  EXPECT_EQ("4200 12000 ", Passes(two, 3, 20000, 0));
  // Across the timer's wrap: 256 ms before it, 2744 ms after.
  EXPECT_EQ(Decide_Display_Change(true, 0xFFFFFF00u, 0x00000AB7u, 2), DISPLAY_WAIT);
  // The 32-bit unsigned difference is 2999 in the check above and 3000 here, so exactly 3000 is
  // enough.
  EXPECT_EQ(Decide_Display_Change(true, 0xFFFFFF00u, 0x00000AB8u, 2), DISPLAY_CHANGE);
}

TEST(DisplayChange, NeverScheduledDropsTheMessage)
{
  const uint32_t burst[] = {1000, 1100};
  EXPECT_EQ("", Passes(burst, 2, 20000, 4));
  // Under a schedule of never or one out of range, a pending message is dropped instead of kept;
  // with nothing pending the answer is to wait, whatever the schedule.
  EXPECT_EQ(DISPLAY_DROP, Decide_Display_Change(true, 0, 100000, 4));
  EXPECT_EQ(DISPLAY_DROP, Decide_Display_Change(true, 0, 100000, -3));
  EXPECT_EQ(DISPLAY_WAIT, Decide_Display_Change(false, 0, 100000, 4));
  EXPECT_EQ(DISPLAY_WAIT, Decide_Display_Change(false, 0, 100000, 2));
}

struct SIdleCase {
  const char* Name;
  bool LowSpecPc;
  bool Locked;
  int Minute;  // at 10:mm, hourly schedule
  // Set once the due minute has had its change, so that the many further passes of that minute do
  // not repeat it.
  bool Latch;
  bool CatchUpDue;
  bool DisplayChangeDue;
  // the decision
  bool Change;
  bool LatchAfter;
  // False while locked, which leaves the check open for a pass after the unlock.
  bool CatchUpChecked;
  // Any change fulfils a display change as well, so a catch-up change sets this too, even when no
  // display change was due.
  bool DisplayChangeDone;
};

// The latch holds back just the scheduled change: a catch-up still goes through in a latched
// minute. Any change within a due minute sets the latch, and a pass outside that minute clears it,
// even while locked.
const SIdleCase IDLE_CASES[] = {
    {"nothing to do", false, false, 5, false, false, false, false, false, true, false},
    {"catch-up outside a due minute", false, false, 5, false, true, false, true, false, true, true},
    {"catch-up in the due minute: one change, latched", false, false, 0, false, true, false, true,
     true, true, true},
    {"due minute, latched, catch-up still changes", false, false, 0, true, true, false, true, true,
     true, true},
    {"settled display change", false, false, 5, false, false, true, true, false, true, true},
    {"display change in the due minute latches it", false, false, 0, false, false, true, true, true,
     true, true},
    {"locked: no scheduled change, latch stays open", false, true, 0, false, false, false, false,
     false, false, false},
    {"locked: catch-up waits for the unlock", false, true, 5, false, true, false, false, false,
     false, false},
    {"locked: display change waits", false, true, 5, false, false, true, false, false, false,
     false},
    {"locked past the due minute clears the latch", false, true, 1, true, false, false, false,
     false, false, false},
    {"continuous mode makes its own changes", true, false, 5, false, true, true, true, false, true,
     true},
};

TEST(IdlePass, CatchUpDisplayAndLock)
{
  for (const SIdleCase& c : IDLE_CASES) {
    // Zeroed first, so the fields that the table does not cover have a known value.
    SIdleInput input = {};
    input.LowSpecPc = c.LowSpecPc;
    input.Now = 100000;
    input.TimerEnum = 2;
    input.Hour = 10;
    input.Minute = c.Minute;
    input.ChangedThisMinute = c.Latch;
    input.Locked = c.Locked;
    input.CatchUpDue = c.CatchUpDue;
    input.DisplayChangeDue = c.DisplayChangeDue;
    const SIdleDecision d = Decide_Idle_Pass(input);
    EXPECT_EQ(c.Change, d.Change) << c.Name;
    EXPECT_EQ(c.LatchAfter, d.ChangedThisMinute) << c.Name;
    EXPECT_EQ(c.CatchUpChecked, d.CatchUpChecked) << c.Name;
    EXPECT_EQ(c.DisplayChangeDone, d.DisplayChangeDone) << c.Name;
  }
}

// Locked through 10:00, unlocked at 10:00:40: the schedule changes once in that
// minute, and the unlock's catch-up check adds no second change.
TEST(IdlePass, UnlockInsideTheDueMinuteGivesOneChange)
{
  bool latch = false;
  int changes = 0;
  // 1200 passes of 50 ms make up the minute, and pass 800 is 40 seconds into it.
  for (int pass = 0; pass < 1200; pass++) {
    SIdleInput input = {};
    input.TimerEnum = 2;
    input.Hour = 10;
    input.Minute = 0;
    input.ChangedThisMinute = latch;
    input.Locked = pass < 800;
    // The check after the unlock: due only until the first change is made.
    input.CatchUpDue = pass == 800 && changes == 0;
    // In pass 800 the schedule and the catch-up are due together, yet one decision can hold one
    // change only. The latch it returns keeps the remaining 399 passes quiet.
    const SIdleDecision d = Decide_Idle_Pass(input);
    changes += d.Change ? 1 : 0;
    latch = d.ChangedThisMinute;
  }
  EXPECT_EQ(1, changes);
}

}  // namespace
