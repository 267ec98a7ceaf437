/*
 * Reads the performance counter and its rate, and ends the process when either query fails. Two
 * readings become seconds when their difference is divided by the frequency.
 */
#include "perfcounter.h"

#include <windows.h>

#include "qlassert.h"

int64_t Read_Performance_Counter()
{
  LARGE_INTEGER reading;
  const BOOL qpc_result = QueryPerformanceCounter(&reading);
  QL_ASSERT(qpc_result > 0);
  return reading.QuadPart;
}

int64_t Performance_Counter_Frequency()
{
  // Named so that the report reads "Frequency.QuadPart > 0".
  LARGE_INTEGER Frequency;
  const BOOL qpf_result = QueryPerformanceFrequency(&Frequency);
  QL_ASSERT(qpf_result > 0);
  QL_ASSERT(Frequency.QuadPart > 0);
  return Frequency.QuadPart;
}
