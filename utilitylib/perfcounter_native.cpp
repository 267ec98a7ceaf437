/*
 * Reads the monotonic clock in nanoseconds, which fixes the frequency at 1000000000.
 */
#include "perfcounter.h"

#include <time.h>

#include "qlassert.h"

int64_t Read_Performance_Counter()
{
  timespec now;
  const int qpc_result = clock_gettime(CLOCK_MONOTONIC, &now) == 0 ? 1 : 0;
  QL_ASSERT(qpc_result > 0);
  // 2 s and 5 ns give 2000000005.
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int64_t Performance_Counter_Frequency()
{
  return 1000000000;
}
