/*
 * Threads draw indices one at a time from a shared atomic counter, so uneven jobs balance
 * themselves. The caller works as slot 0 beside helpers numbered from 1. It joins them before it
 * rethrows a stored exception.
 */
#include "parallelfor.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

#include "threadpriority.h"

int Parallel_Threads(int count, int most)
{
  // hardware_concurrency may return 0 when the number is unknown.
  const unsigned int cores = std::max(1u, std::thread::hardware_concurrency());
  const int cap = std::max(1, std::min(most, PARALLEL_SLOTS));
  // With 8 cores, a cap of 8 and 3 indices, this gives 3.
  return std::max(1, std::min(std::min(static_cast<int>(cores), cap), count));
}

void Parallel_For(int count, const std::function<void(int index, int slot)>& job, int most_threads)
{
  if (count <= 0) {
    return;
  }
  std::atomic<int> next(0);
  std::atomic<bool> failed(false);
  std::exception_ptr failure;
  std::atomic_flag failure_taken = ATOMIC_FLAG_INIT;
  auto work = [&](int slot) {
    for (;;) {
      const int i = next.fetch_add(1);
      if (i >= count || failed.load()) {
        return;
      }
      try {
        job(i, slot);
      } catch (...) {
        // Only the first thrower writes failure; the joins order that write before the caller's
        // read.
        if (!failure_taken.test_and_set()) {
          failure = std::current_exception();
        }
        failed.store(true);
        return;
      }
    }
  };
  const int threads = Parallel_Threads(count, most_threads);
  // Helpers run at the caller's priority.
  const int priority = Current_Thread_Priority();
  auto helper = [&work, priority](int slot) {
    Set_Current_Thread_Priority(priority);
    work(slot);
  };
  std::vector<std::thread> helpers;
  try {
    helpers.reserve(static_cast<size_t>(threads));
    for (int t = 1; t < threads; t++) {
      helpers.emplace_back(helper, t);
    }
  } catch (...) {
    // Fewer helpers: the caller's thread takes the rest.
  }
  // If no helper started, this call runs every index.
  work(0);
  for (std::thread& helper : helpers) {
    helper.join();
  }
  if (failure) {
    std::rethrow_exception(failure);
  }
}
