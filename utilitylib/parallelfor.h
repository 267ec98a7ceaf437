#ifndef PARALLELFOR_H
#define PARALLELFOR_H

// The one way the render works in parallel.
//
// Parallel_For(count, job) calls job(index, slot) exactly once for every index
// 0 .. count - 1, on up to PARALLEL_SLOTS threads, the caller's among them.
// slot (0 .. PARALLEL_SLOTS - 1) names the thread that runs the call, so a job
// may reuse that thread's own buffers. Which thread takes which index depends
// on timing: a job writes only what its index owns, so the results never do.
// When a job throws (memory refused), no further index starts and the first
// exception is thrown on the caller's thread once every thread has ended. A
// helper thread that cannot start leaves its share to the others. Helpers run
// at the caller's thread priority.

#include <functional>

const int PARALLEL_SLOTS = 8;

// How many threads a loop of count indices runs on (at least 1).
int Parallel_Threads(int count, int most = PARALLEL_SLOTS);

void Parallel_For(int count, const std::function<void(int index, int slot)>& job,
                  int most_threads = PARALLEL_SLOTS);

#endif
