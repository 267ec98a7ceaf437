#ifndef CHANGEFAILURE_H
#define CHANGEFAILURE_H

#include <cstdint>

// The ways a wallpaper change can fail after its render; the old wallpaper
// stays in each.
enum EChangeFailure {
  CHANGE_FAILED_WRITE,    // the wallpaper file could be written nowhere (full disk, refused folder)
  CHANGE_FAILED_INSTALL,  // the system refused the wallpaper or did not take its path whole
  CHANGE_FAILURE_KINDS
};

// A failure is told once; the same kind again within this time says nothing.
const int64_t FAILURE_QUIET_SECONDS = 24 * 60 * 60;

// When each kind was last told, in seconds since 1970; 0: never.
struct SFailureNotices {
  int64_t LastTold[CHANGE_FAILURE_KINDS] = {};
};

// True when a failure of kind at now is to be told: the first of its kind, or
// one at least FAILURE_QUIET_SECONDS after the last one told (a clock set back
// counts as long ago). A failure to be told is noted as told at now.
bool Should_Tell_Failure(SFailureNotices* notices, EChangeFailure kind, int64_t now);

#endif
