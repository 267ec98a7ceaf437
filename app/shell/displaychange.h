#ifndef DISPLAYCHANGE_H
#define DISPLAYCHANGE_H

#include <cstdint>

// A new picture for a changed display waits this long after the last message
// about it, so a burst of changes gives one picture.
const uint32_t DISPLAY_SETTLE_MS = 3000;

enum EDisplayAction {
  DISPLAY_WAIT,    // nothing waits, or the display has not settled yet
  DISPLAY_CHANGE,  // make the picture now
  DISPLAY_DROP,    // forget the message: the schedule is "never"
};

// pending: a display message came after the last change started; last_message:
// the multimedia timer when the latest one came.
EDisplayAction Decide_Display_Change(bool pending, uint32_t last_message, uint32_t now,
                                     int timer_enum);

#endif
