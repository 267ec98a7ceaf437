#ifndef CHOOSER_WIN_H
#define CHOOSER_WIN_H

// The chooser: six new scenes from the current settings, drawn at the primary
// screen's size off the window's thread and shown scaled down as each is
// ready. Choosing one installs exactly that scene; closing changes nothing.
// While it is open its own message loop runs, so no scheduled change fires;
// a change that fell due meanwhile is caught up when it closes.

#include <windows.h>

#include <vector>

struct SSceneCode;

// Posted to the chooser by its drawing thread: wParam the place, lParam the round.
const UINT WM_CHOOSER_CANDIDATE = WM_APP + 31;
// Sent to the chooser, answers how many of the six are ready (drawn or failed).
const UINT WM_CHOOSER_READY_COUNT = WM_APP + 32;
// The candidates' control ids, in reading order, and the "Six more" button.
const int IDC_CHOOSER_FIRST = 4001;
const int IDC_CHOOSER_SIXMORE = 4010;
const int CHOOSER_CANDIDATES = 6;

// Opens the chooser and returns when it is closed (after installing the
// chosen scene); a chooser already open comes to the front instead.
void Open_Chooser(HWND owner);
bool Is_Chooser_Open();
// One candidate: the code's scene at the primary screen's size, scaled down
// into width x height top-down 32-bit pixels. False when memory or the
// picture could not be had; the generator, hour and settings are as before.
bool Make_Candidate_Thumbnail(const SSceneCode& code, int width, int height,
                              std::vector<unsigned int>* thumb);
void Bring_Chooser_Forward();

#endif
