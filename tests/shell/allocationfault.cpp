/*
 * Replaces the program's global operator new and delete with versions built on malloc and free,
 * where operator new refuses requests according to the size limit and skip count that arming
 * stores.
 */
#include "allocationfault.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> Armed{false};
std::atomic<std::size_t> MinBytes{0};
std::atomic<int> Skip{0};
std::atomic<int> Refused{0};

}  // namespace

void Arm_Allocation_Fault(std::size_t min_bytes, int skip)
{
  MinBytes = min_bytes;
  Skip = skip;
  Refused = 0;
  // Set last, so that another thread's allocation cannot meet a half-prepared fault.
  Armed = true;
}

void Disarm_Allocation_Fault()
{
  Armed = false;
}

int Refused_Allocations()
{
  return Refused;
}

void* operator new(std::size_t size)
{
  // The order of the conditions matters: only armed, large enough requests use up Skip. With a
  // skip of 2, two such requests pass and the third is refused.
  if (Armed && size >= MinBytes && Skip-- <= 0) {
    ++Refused;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which would look like exhausted memory.
  void* block = std::malloc(size > 0 ? size : 1);
  if (block == nullptr)
    throw std::bad_alloc();
  return block;
}

void operator delete(void* block) noexcept
{
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
  std::free(block);
}
