#ifndef THREADPRIORITY_H
#define THREADPRIORITY_H

// A thread's scheduling priority, so that helper threads run at their
// caller's: a render on a lowered thread (the chooser's) must not take the
// cores from the window's thread through its helpers.

// The calling thread's priority, in the platform's own terms.
int Current_Thread_Priority();
// Gives the calling thread that priority.
void Set_Current_Thread_Priority(int priority);

#endif
