// The one parallel-for helper: every index once, on slots below the limit,
// and a failure on any thread reaches the caller after every thread ended.
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <vector>

#include "parallelfor.h"
#include "threadpriority.h"

namespace {

TEST(ParallelFor, EveryIndexRunsOnceOnASlotBelowTheLimit)
{
  for (int count : {0, 1, 7, 1000}) {
    std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
    std::atomic<int> bad_slots(0);
    Parallel_For(count, [&](int i, int slot) {
      runs[static_cast<size_t>(i)]++;
      if (slot < 0 || slot >= PARALLEL_SLOTS) {
        bad_slots++;
      }
    });
    for (int i = 0; i < count; i++) {
      EXPECT_EQ(1, runs[static_cast<size_t>(i)].load()) << "index " << i << " of " << count;
    }
    EXPECT_EQ(0, bad_slots.load());
  }
}

// On one thread no index starts after the failure; on several the failure
// still reaches the caller, whichever thread it happened on.
TEST(ParallelFor, AFailureIsThrownToTheCallerAndStopsNewIndices)
{
  for (int threads : {1, PARALLEL_SLOTS}) {
    std::atomic<int> started(0);
    EXPECT_THROW(Parallel_For(
                     10000,
                     [&](int i, int) {
                       started++;
                       if (i == 50) {
                         throw std::bad_alloc();
                       }
                     },
                     threads),
                 std::bad_alloc)
        << threads << " threads";
    if (threads == 1) {
      EXPECT_EQ(51, started.load());
    } else {
      EXPECT_GE(started.load(), 51);
    }
  }
}

TEST(ParallelFor, ThreadsAreBoundedByTheCountAndTheLimit)
{
  EXPECT_EQ(1, Parallel_Threads(1));
  EXPECT_GE(Parallel_Threads(100), 1);
  EXPECT_LE(Parallel_Threads(100), PARALLEL_SLOTS);
  EXPECT_EQ(1, Parallel_Threads(100, 1));
}

#ifdef _WIN32
// A loop started on a lowered thread (the chooser's drawing) keeps its
// helpers lowered too. (Natively all threads share the process's nice value.)
TEST(ParallelFor, HelpersRunAtTheCallersPriority)
{
  const int normal = Current_Thread_Priority();
  const int lowered = -2;  // THREAD_PRIORITY_LOWEST
  Set_Current_Thread_Priority(lowered);
  std::atomic<int> other(0);
  Parallel_For(64, [&](int, int) {
    if (Current_Thread_Priority() != lowered) {
      other++;
    }
  });
  Set_Current_Thread_Priority(normal);
  EXPECT_EQ(0, other.load());
  EXPECT_EQ(normal, Current_Thread_Priority());
}
#endif

}  // namespace
