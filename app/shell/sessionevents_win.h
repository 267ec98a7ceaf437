#ifndef SESSIONEVENTS_WIN_H
#define SESSIONEVENTS_WIN_H

#include <windows.h>

#include <cstdint>

// What the main window hears about the session, the power state and the
// display, for the idle loop.
struct SSessionEvents {
  bool Locked = false;                // between a lock and an unlock
  bool CatchUpCheckPending = true;    // after start, resume and unlock
  bool DisplayChangePending = false;  // a display message, or monitors that changed
  uint32_t LastDisplayMessage = 0;    // multimedia timer
  bool WorkAreaChanged = false;       // the work area changed; the monitors may have
};

// Asks for lock and unlock messages of this session; without them the program
// behaves as if never locked.
void Register_Session_Events(HWND hwnd);
void Unregister_Session_Events(HWND hwnd);

// Notes a lock, unlock, resume or display message; the caller still passes it on
// to the default processing.
void Note_Session_Message(UINT message, WPARAM wParam, LPARAM lParam);

const SSessionEvents& Get_Session_Events();
// Asks the idle loop for a catch-up check, as a resume does (after the chooser,
// which held the schedule).
void Ask_Catch_Up_Check();

// The idle loop has handled what it was told: the catch-up check, the display
// change, and a work area change (a display change when the monitors differ
// from those of the last picture, as of now).
void Forget_Catch_Up_Check();
void Forget_Display_Change();
void Work_Area_Checked(bool monitors_changed);

#endif
