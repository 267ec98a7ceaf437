#ifndef HISTORYPLACE_H
#define HISTORYPLACE_H

#include <string>

// Where the History window stands: its outer rectangle in screen pixels, kept
// as the text "left top width height" in the setting HistoryWindowPlace.

struct SWindowPlace {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

struct SWorkArea {
  int Left;
  int Top;
  int Right;
  int Bottom;
};

// True only for four whole numbers whose size is at least 1 and at most
// 32767 on a side and whose corners lie within 32767 of the origin.
bool Parse_Window_Place(const std::string& text, SWindowPlace* place);
std::string Format_Window_Place(const SWindowPlace& place);

// The stored place brought onto the work area it overlaps most (work, which
// the caller picked): at least min_width x min_height, at most the work area,
// moved inside it. Without a stored place (have_stored false) the default
// size centred on the work area.
SWindowPlace Fit_Window_Place(bool have_stored, const SWindowPlace& stored, const SWorkArea& work,
                              int min_width, int min_height, int default_width, int default_height);

#endif
