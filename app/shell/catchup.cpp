#include "catchup.h"

#include <ctime>

bool Latest_Due_Time(int timer_enum, int64_t now, int64_t* due)
{
  if (timer_enum < 0 || timer_enum > 3)
    return false;
  const time_t now_time = static_cast<time_t>(now);
  const struct tm* local = std::localtime(&now_time);
  if (local == NULL)
    return false;
  struct tm start = *local;
  start.tm_sec = 0;
  switch (timer_enum) {
    case 0:
      start.tm_min -= start.tm_min % 15;
      break;
    case 1:
      start.tm_min -= start.tm_min % 30;
      break;
    case 2:
      start.tm_min = 0;
      break;
    default:
      start.tm_min = 0;
      start.tm_hour = 0;
      break;
  }
  // Let the library decide daylight saving time for that wall-clock minute.
  start.tm_isdst = -1;
  const time_t start_time = std::mktime(&start);
  if (start_time == static_cast<time_t>(-1))
    return false;
  // In the hour that repeats when the clocks go back, the minute may resolve to
  // its later occurrence.
  *due = static_cast<int64_t>(start_time) <= now ? static_cast<int64_t>(start_time) : now;
  return true;
}

bool Is_Catch_Up_Due(uint32_t last_change, int64_t now, int timer_enum)
{
  int64_t due = 0;
  if (!Latest_Due_Time(timer_enum, now, &due) || last_change == 0)
    return false;
  const int64_t last = static_cast<int64_t>(last_change);
  if (last > now)
    return true;
  return due > last;
}
