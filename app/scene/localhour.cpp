/*
 * Gives the local hour from the clock unless FixedHour, shared by all three functions, holds 0 to
 * 23; -1 hands control back.
 */
#include "localhour.h"

#include <ctime>

#include "qlassert.h"

namespace {
int FixedHour = -1;
}  // namespace

int Get_Local_Hour()
{
  if (FixedHour >= 0) {
    return FixedHour;
  }
  const std::time_t now = std::time(NULL);
  const std::tm* local_time = std::localtime(&now);
  QL_ASSERT(local_time != NULL);
  return local_time->tm_hour;
}

int Fixed_Local_Hour()
{
  return FixedHour;
}

void Fix_Local_Hour(int hour)
{
  QL_ASSERT(hour >= -1 && hour <= 23);
  FixedHour = hour;
}
