#ifndef PERFCOUNTER_H
#define PERFCOUNTER_H

#include <cstdint>

// The high-resolution counter behind the frame timer: the performance counter
// on Windows, a monotonic clock in nanoseconds natively.
int64_t Read_Performance_Counter();
// Counts per second; always positive.
int64_t Performance_Counter_Frequency();

#endif
