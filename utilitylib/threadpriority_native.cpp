#include "threadpriority.h"

// Natively every thread of the process shares its nice value: nothing to pass on.
int Current_Thread_Priority()
{
  return 0;
}

void Set_Current_Thread_Priority(int) {}
