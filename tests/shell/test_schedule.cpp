#include <gtest/gtest.h>

#include <cstdint>

#include "schedule.h"

namespace {

struct SDueCase {
  int TimerEnum;
  int Hour;
  int Minute;
  bool Due;
};

const SDueCase DUE_CASES[] = {
    // every 15 minutes
    {0, 10, 0, true},
    {0, 10, 15, true},
    {0, 10, 30, true},
    {0, 10, 45, true},
    {0, 10, 1, false},
    {0, 10, 14, false},
    {0, 10, 59, false},
    {0, 0, 5, false},
    // every 30 minutes
    {1, 10, 0, true},
    {1, 10, 30, true},
    {1, 10, 15, false},
    {1, 10, 45, false},
    {1, 23, 31, false},
    // every hour
    {2, 0, 0, true},
    {2, 13, 0, true},
    {2, 23, 0, true},
    {2, 13, 1, false},
    {2, 13, 30, false},
    {2, 13, 59, false},
    // every day
    {3, 0, 0, true},
    {3, 0, 1, false},
    {3, 1, 0, false},
    {3, 12, 0, false},
    {3, 23, 59, false},
    // never
    {4, 0, 0, false},
    {4, 10, 30, false},
    // out of range values from a hand-edited registry: never
    {5, 0, 0, false},
    {-1, 0, 0, false},
    {9, 10, 0, false},
    {INT32_MIN, 0, 0, false},
    {INT32_MAX, 0, 0, false},
};

TEST(Schedule, DueMinutesFollowTheTable)
{
  for (const SDueCase& c : DUE_CASES) {
    EXPECT_EQ(Is_Schedule_Due(c.TimerEnum, c.Hour, c.Minute), c.Due)
        << "timer " << c.TimerEnum << " at " << c.Hour << ":" << c.Minute;
  }
}

SIdleInput Scheduled(int timer_enum, int hour, int minute, bool latch)
{
  SIdleInput input = {};
  input.TimerEnum = timer_enum;
  input.Hour = hour;
  input.Minute = minute;
  input.ChangedThisMinute = latch;
  input.Now = 100000;
  input.TimeOfLastChange = 0;
  return input;
}

// Runs the loop over a sequence of minutes, one pass per entry, and counts changes.
int Count_Changes(int timer_enum, const int (*times)[2], int count)
{
  bool latch = false;
  int changes = 0;
  for (int i = 0; i < count; ++i) {
    const SIdleDecision d =
        Decide_Idle_Pass(Scheduled(timer_enum, times[i][0], times[i][1], latch));
    if (d.Change)
      ++changes;
    latch = d.ChangedThisMinute;
  }
  return changes;
}

TEST(Schedule, LatchGivesOneChangePerDueMinute)
{
  // 1200 passes in 10:00 (a minute of 50 ms passes), then 10:01, then 11:00.
  bool latch = false;
  int changes_in_first_minute = 0;
  for (int pass = 0; pass < 1200; ++pass) {
    const SIdleDecision d = Decide_Idle_Pass(Scheduled(2, 10, 0, latch));
    changes_in_first_minute += d.Change ? 1 : 0;
    latch = d.ChangedThisMinute;
  }
  EXPECT_EQ(changes_in_first_minute, 1);
  EXPECT_TRUE(latch);

  SIdleDecision d = Decide_Idle_Pass(Scheduled(2, 10, 1, latch));
  EXPECT_FALSE(d.Change);
  EXPECT_FALSE(d.ChangedThisMinute);  // cleared in a minute that is not due
  d = Decide_Idle_Pass(Scheduled(2, 11, 0, d.ChangedThisMinute));
  EXPECT_TRUE(d.Change);
}

TEST(Schedule, SequencesOfMinutes)
{
  // A change lasting past its minute: the next pass sees 10:01, so no second change.
  const int long_change[][2] = {{10, 0}, {10, 1}, {10, 1}, {10, 2}};
  EXPECT_EQ(Count_Changes(2, long_change, 4), 1);
  // Every 15 minutes across a quarter hour boundary.
  const int quarter[][2] = {{9, 59},  {10, 0},  {10, 0},  {10, 14},
                            {10, 15}, {10, 15}, {10, 16}, {10, 30}};
  EXPECT_EQ(Count_Changes(0, quarter, 8), 3);
  // Daily: only midnight.
  const int day[][2] = {{23, 59}, {0, 0}, {0, 0}, {0, 1}, {1, 0}, {12, 0}};
  EXPECT_EQ(Count_Changes(3, day, 6), 1);
  // Hourly from 10:00 through 10:59 once each, then 11:00.
  int hour[61][2];
  for (int m = 0; m < 60; ++m) {
    hour[m][0] = 10;
    hour[m][1] = m;
  }
  hour[60][0] = 11;
  hour[60][1] = 0;
  EXPECT_EQ(Count_Changes(2, hour, 61), 2);
  // Never, even with passes through every minute of a day.
  int all[24 * 60][2];
  for (int i = 0; i < 24 * 60; ++i) {
    all[i][0] = i / 60;
    all[i][1] = i % 60;
  }
  EXPECT_EQ(Count_Changes(4, all, 24 * 60), 0);
  EXPECT_EQ(Count_Changes(0, all, 24 * 60), 96);
  EXPECT_EQ(Count_Changes(1, all, 24 * 60), 48);
  EXPECT_EQ(Count_Changes(2, all, 24 * 60), 24);
  EXPECT_EQ(Count_Changes(3, all, 24 * 60), 1);
}

struct SContinuousCase {
  bool Busy;
  uint32_t Now;
  uint32_t LastChange;
  bool Change;
};

TEST(Schedule, ContinuousModeWaitsMoreThanTwoSeconds)
{
  const SContinuousCase cases[] = {
      {false, 2001, 0, true},   // first change once the timer reads above 2000
      {false, 2000, 0, false},  // exactly 2000 is not enough
      {false, 1500, 0, false},          {false, 10000, 7999, true},
      {false, 10000, 8000, false},      {true, 10000, 0, false},  // busy: never
      {false, 1500, 0xFFFFFD00u, true},  // the timer wrapped: 0x100 + 1500 - 0 = 2268 > 2000
      {false, 500, 0xFFFFFD00u, false},  // wrapped, 1268 ms only
  };
  for (const SContinuousCase& c : cases) {
    SIdleInput input = {};
    input.LowSpecPc = true;
    input.IsBusy = c.Busy;
    input.Now = c.Now;
    input.TimeOfLastChange = c.LastChange;
    input.TimerEnum = 4;  // the schedule plays no part
    input.ChangedThisMinute = true;
    const SIdleDecision d = Decide_Idle_Pass(input);
    EXPECT_EQ(d.Change, c.Change) << "now " << c.Now << " last " << c.LastChange << " busy "
                                  << c.Busy;
    EXPECT_TRUE(d.ChangedThisMinute);  // the latch is left alone
  }
}

TEST(Schedule, ContinuousModeIgnoresTheSchedule)
{
  SIdleInput input = Scheduled(2, 10, 0, false);
  input.LowSpecPc = true;
  input.Now = 1000;  // too soon after start
  const SIdleDecision d = Decide_Idle_Pass(input);
  EXPECT_FALSE(d.Change);
  EXPECT_FALSE(d.ChangedThisMinute);
}

}  // namespace
