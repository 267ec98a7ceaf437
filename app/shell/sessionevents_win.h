#ifndef SESSIONEVENTS_WIN_H
#define SESSIONEVENTS_WIN_H

#include <windows.h>

#include <cstdint>

// What the main window hears about the session, the power state and the
// display, for the idle loop.
extern bool SessionLocked;        // between a lock and an unlock
extern bool CatchUpCheckPending;  // after start, resume and unlock
extern bool DisplayChangePending;
extern uint32_t LastDisplayMessage;  // multimedia timer

// Asks for lock and unlock messages of this session; without them the program
// behaves as if never locked.
void Register_Session_Events(HWND hwnd);
void Unregister_Session_Events(HWND hwnd);

// Notes a lock, unlock, resume or display message; the caller still passes it on
// to the default processing.
void Note_Session_Message(UINT message, WPARAM wParam, LPARAM lParam);

#endif
