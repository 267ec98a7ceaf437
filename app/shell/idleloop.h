#ifndef IDLELOOP_H
#define IDLELOOP_H

// Drains the message queue, starts the scheduled or continuous changes and
// sleeps 50 ms per pass; returns the exit code of the quit message.
int Run_Idle_Loop();

#endif
