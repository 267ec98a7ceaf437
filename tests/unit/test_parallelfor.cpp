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

TEST(ParallelFor, AThreadsFailureIsThrownToTheCallerAndStopsNewIndices)
{
  std::atomic<int> started(0);
  EXPECT_THROW(Parallel_For(100000,
                            [&](int i, int) {
                              started++;
                              if (i == 50) {
                                throw std::bad_alloc();
                              }
                            }),
               std::bad_alloc);
  // Indices already taken finish; most of the rest never start.
  EXPECT_LT(started.load(), 100000);
}

TEST(ParallelFor, ThreadsAreBoundedByTheCountAndTheLimit)
{
  EXPECT_EQ(1, Parallel_Threads(1));
  EXPECT_GE(Parallel_Threads(100), 1);
  EXPECT_LE(Parallel_Threads(100), PARALLEL_SLOTS);
  EXPECT_EQ(1, Parallel_Threads(100, 1));
}

// A loop started on a lowered thread (the chooser's drawing) keeps its
// helpers lowered too.
TEST(ParallelFor, HelpersRunAtTheCallersPriority)
{
  const int normal = Current_Thread_Priority();
#ifdef _WIN32
  const int lowered = -2;  // THREAD_PRIORITY_LOWEST
#else
  const int lowered = normal;
#endif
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

}  // namespace
