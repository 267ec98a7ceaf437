/*
 * Reads and sets the calling thread's Windows priority, ignoring the value that marks a failed
 * read.
 */
#include "threadpriority.h"

#include <windows.h>

int Current_Thread_Priority()
{
  return ::GetThreadPriority(::GetCurrentThread());
}

void Set_Current_Thread_Priority(int priority)
{
  if (priority != THREAD_PRIORITY_ERROR_RETURN) {
    ::SetThreadPriority(::GetCurrentThread(), priority);
  }
}
