/*
 * Rations notices per failure kind: only a told failure moves its stored time, so repeats never
 * prolong the silence.
 */
#include "changefailure.h"

#include "qlassert.h"

bool Should_Tell_Failure(SFailureNotices* notices, EChangeFailure kind, int64_t now)
{
  QL_ASSERT(kind >= 0 && kind < CHANGE_FAILURE_KINDS);
  const int64_t last = notices->LastTold[kind];
  if (last != 0 && now >= last && now - last < FAILURE_QUIET_SECONDS)
    return false;
  notices->LastTold[kind] = now;
  return true;
}
