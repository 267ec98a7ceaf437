#include "displaychange.h"

EDisplayAction Decide_Display_Change(bool pending, uint32_t last_message, uint32_t now,
                                     int timer_enum)
{
  if (!pending)
    return DISPLAY_WAIT;
  if (timer_enum < 0 || timer_enum > 3)
    return DISPLAY_DROP;
  // Unsigned difference: the timer's wrap after 49.7 days changes nothing.
  return now - last_message >= DISPLAY_SETTLE_MS ? DISPLAY_CHANGE : DISPLAY_WAIT;
}
