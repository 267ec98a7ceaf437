#ifndef HISTORYNAME_H
#define HISTORYNAME_H

#include <string>
#include <vector>

// Names and order of the pictures in the History folder. A picture is named
// "skyloom-YYYYMMDD-HHMMSS-<seed>.png" after the local time it was made; a
// second picture within the same second gets "-2" (then "-3" ...) after the
// seed, so names stay distinct and tell the order. Every other file in the
// folder is left alone.

const int DEFAULT_HISTORY_SIZE = 30;
const int MAX_HISTORY_SIZE = 1000;

struct SLocalTime {
  int Year;
  int Month;
  int Day;
  int Hour;
  int Minute;
  int Second;
};

struct SHistoryName {
  std::string Stamp;  // YYYYMMDD-HHMMSS
  unsigned int Seed;
  int Counter;  // 1 when the name has none
};

// The number of pictures to keep: 0 (history off) to MAX_HISTORY_SIZE; any
// other stored value means the default.
int Effective_History_Size(int stored);

std::string Format_History_Name(const SLocalTime& time, unsigned int seed, int counter);

// True only for names of the exact pattern.
bool Parse_History_Name(const std::string& name, SHistoryName* parsed);

// The name for a new picture among the names already in the folder.
std::string New_History_Name(const SLocalTime& time, unsigned int seed,
                             const std::vector<std::string>& existing);

// Our pictures among names, newest first.
std::vector<std::string> History_Newest_First(const std::vector<std::string>& names);

// Our pictures beyond the newest keep ones.
std::vector<std::string> History_To_Delete(const std::vector<std::string>& names, int keep);

// What "Previous" tries, in order, when current is on the desktop: our
// pictures older than current, newest first. current need not exist (a change
// whose picture could not be saved); empty means nothing was made since the
// start, so the newest picture counts as the one shown.
std::vector<std::string> Previous_Candidates(const std::vector<std::string>& names,
                                             const std::string& current);

#endif
