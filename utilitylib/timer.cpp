/*
 * Measures the time between successive Update calls in seconds. Init must run first, as it sets
 * the divisor Frequency.
 */
#include "timer.h"

#include "perfcounter.h"

int64_t CTimer::Frequency = 0;
int64_t CTimer::StartCount = 0;
int64_t CTimer::PreviousCount = 0;
double CTimer::FrameTime = 0.0;
double CTimer::TimeScale = 1.0;
double CTimer::SimFrameTime = 0.0;

void CTimer::Init()
{
  Frequency = Performance_Counter_Frequency();
  StartCount = Read_Performance_Counter();
  PreviousCount = StartCount;
}

void CTimer::Update()
{
  const int64_t reading = Read_Performance_Counter();
  // At 10000000 counts per second, 200000 counts give 0.02 s.
  FrameTime = static_cast<double>(reading - PreviousCount) / static_cast<double>(Frequency);
  PreviousCount = reading;
  SimFrameTime = TimeScale * FrameTime;
}
