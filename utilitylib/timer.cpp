#include "timer.h"

#include "qlassert.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

int64_t CTimer::Frequency = 0;
int64_t CTimer::StartCount = 0;
int64_t CTimer::PreviousCount = 0;
double CTimer::FrameTime = 0.0;
double CTimer::TimeScale = 1.0;
double CTimer::SimFrameTime = 0.0;

namespace {

#ifdef _WIN32
int64_t Read_Counter()
{
  LARGE_INTEGER reading;
  const BOOL qpc_result = QueryPerformanceCounter(&reading);
  QL_ASSERT(qpc_result > 0);
  return reading.QuadPart;
}
#else
// A monotonic clock in nanoseconds stands in for the performance counter.
int64_t Read_Counter()
{
  timespec now;
  const int qpc_result = clock_gettime(CLOCK_MONOTONIC, &now) == 0 ? 1 : 0;
  QL_ASSERT(qpc_result > 0);
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}
#endif

}  // namespace

void CTimer::Init()
{
#ifdef _WIN32
  // Named like the member so that the report reads "Frequency.QuadPart > 0".
  LARGE_INTEGER Frequency;
  const BOOL qpf_result = QueryPerformanceFrequency(&Frequency);
  QL_ASSERT(qpf_result > 0);
  QL_ASSERT(Frequency.QuadPart > 0);
  CTimer::Frequency = Frequency.QuadPart;
#else
  Frequency = 1000000000;
#endif
  StartCount = Read_Counter();
  PreviousCount = StartCount;
}

void CTimer::Update()
{
  const int64_t reading = Read_Counter();
  FrameTime = static_cast<double>(reading - PreviousCount) / static_cast<double>(Frequency);
  PreviousCount = reading;
  SimFrameTime = TimeScale * FrameTime;
}
