/*
 * Checks that CTimer::Update stores the seconds elapsed since the previous call in
 * FRAME_SIM_TIME_S.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "timer.h"

namespace {

TEST(Timer, UpdateMeasuresTheTimeSinceInit)
{
  CTimer::Init();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  CTimer::Update();
  // One millisecond below the sleep, leaving room for clock granularity.
  EXPECT_GE(CTimer::Get_Frame_Time(), 0.019);
  EXPECT_EQ(CTimer::Get_Frame_Time(), FRAME_SIM_TIME_S);
}

TEST(Timer, QuickUpdatesGiveSmallNonNegativeTimes)
{
  CTimer::Init();
  CTimer::Update();
  CTimer::Update();
  EXPECT_GE(FRAME_SIM_TIME_S, 0.0);
  EXPECT_LT(FRAME_SIM_TIME_S, 1.0);
}

}  // namespace
