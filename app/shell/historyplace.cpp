/*
 * Turns a window rectangle into the text "left top width height" and back, and fits a rectangle
 * onto a work area. Parsing is strict and writes the caller's place only after every check has
 * passed, while formatting checks nothing. Fitting settles the size first and the position last,
 * because how far the window may move depends on its final size.
 */
#include "historyplace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cerrno>

namespace {

const long LIMIT = 32767;

// One whole number at *at, skipping blanks before it; false for anything else.
bool Read_Number(const char** at, long* value)
{
  while (**at == ' ')
    (*at)++;
  // strtol alone would also skip tabs and take a leading plus; this test refuses both.
  if (**at != '-' && (**at < '0' || **at > '9'))
    return false;
  char* end = NULL;
  // strtol sets errno on overflow but does not clear it on success.
  errno = 0;
  *value = std::strtol(*at, &end, 10);
  if (end == *at || errno != 0)
    return false;
  *at = end;
  return true;
}

int Clamp(int value, int low, int high)
{
  return std::max(low, std::min(value, high));
}

}  // namespace

bool Parse_Window_Place(const std::string& text, SWindowPlace* place)
{
  const char* at = text.c_str();
  long numbers[4];
  for (long& number : numbers) {
    if (!Read_Number(&at, &number))
      return false;
  }
  while (*at == ' ')
    at++;
  if (*at != '\0')
    return false;
  const long left = numbers[0], top = numbers[1], width = numbers[2], height = numbers[3];
  // "32000 0 800 600" is refused: its right edge, 32800, lies beyond 32767.
  if (width < 1 || height < 1 || width > LIMIT || height > LIMIT || left < -LIMIT || top < -LIMIT ||
      left + width > LIMIT || top + height > LIMIT) {
    return false;
  }
  place->Left = static_cast<int>(left);
  place->Top = static_cast<int>(top);
  place->Width = static_cast<int>(width);
  place->Height = static_cast<int>(height);
  return true;
}

std::string Format_Window_Place(const SWindowPlace& place)
{
  char text[64];
  std::snprintf(text, sizeof(text), "%d %d %d %d", place.Left, place.Top, place.Width,
                place.Height);
  return text;
}

SWindowPlace Fit_Window_Place(bool have_stored, const SWindowPlace& stored, const SWorkArea& work,
                              int min_width, int min_height, int default_width, int default_height)
{
  const int work_width = std::max(1, work.Right - work.Left);
  const int work_height = std::max(1, work.Bottom - work.Top);
  SWindowPlace place;
  if (have_stored) {
    place = stored;
  } else {
    place.Width = default_width;
    place.Height = default_height;
  }
  // The work area is applied last and wins: a minimum of 900 on 800 pixels gives 800.
  place.Width = std::min(std::max(place.Width, min_width), work_width);
  place.Height = std::min(std::max(place.Height, min_height), work_height);
  if (!have_stored) {
    place.Left = work.Left + (work_width - place.Width) / 2;
    place.Top = work.Top + (work_height - place.Height) / 2;
  }
  // On a work area from 0 to 1920, a window 400 wide at 1800 moves to 1520.
  place.Left = Clamp(place.Left, work.Left, work.Right - place.Width);
  place.Top = Clamp(place.Top, work.Top, work.Bottom - place.Height);
  return place;
}
