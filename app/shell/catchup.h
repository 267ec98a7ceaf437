#ifndef CATCHUP_H
#define CATCHUP_H

#include <cstdint>

// The start of the latest due minute of the schedule at or before now, in
// seconds since 1970 (local time decides which minutes are due). False for
// "never" and for values outside the schedule's range.
bool Latest_Due_Time(int timer_enum, int64_t now, int64_t* due);

// True when a scheduled change fell due after the last finished change, so one
// change catches up on all that were missed. last_change is the stored time of
// that change in seconds since 1970, 0 when none was ever recorded (nothing to
// catch up). A stored time after now (from the future, a negative value read
// as unsigned, or a clock set back) counts as long ago.
bool Is_Catch_Up_Due(uint32_t last_change, int64_t now, int timer_enum);

#endif
