/*
 * Builds, parses and orders the file names of the picture history, working on strings alone
 * without touching the disk. The list functions pass each name through Parse_History_Name, so a
 * foreign file is neither ordered nor listed for deletion. Names that pass are sorted with Older,
 * and both the delete list and the "Previous" list are cut from that newest-first order.
 * Format_History_Name and the parser must keep to the same pattern, since a name the parser
 * rejects drops out of the history.
 */
#include "historyname.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const char PREFIX[] = "skyloom-";
const char SUFFIX[] = ".png";

bool All_Digits(const std::string& text, size_t from, size_t count)
{
  if (from + count > text.size()) {
    return false;
  }
  for (size_t i = from; i < from + count; i++) {
    if (text[i] < '0' || text[i] > '9') {
      return false;
    }
  }
  return true;
}

int Number_At(const std::string& text, size_t from, size_t count)
{
  int value = 0;
  for (size_t i = from; i < from + count; i++) {
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// A decimal number without sign or leading zeros, at most max.
bool Parse_Plain_Number(const std::string& text, unsigned long long max, unsigned long long* value)
{
  // Ten digits at most fit easily in unsigned long long, so the test against max sees the true
  // value: 4294967296 is read in full and then refused for a max of 4294967295.
  if (text.empty() || text.size() > 10 || !All_Digits(text, 0, text.size()) ||
      (text[0] == '0' && text.size() > 1)) {
    return false;
  }
  unsigned long long parsed = 0;
  for (char c : text) {
    parsed = parsed * 10 + static_cast<unsigned long long>(c - '0');
  }
  if (parsed > max) {
    return false;
  }
  *value = parsed;
  return true;
}

// The digit checks come first because Number_At subtracts '0' without looking. In 20240305-141502
// the month is read at offset 4 and the hour at offset 9.
bool Valid_Stamp(const std::string& stamp)
{
  if (stamp.size() != 15 || !All_Digits(stamp, 0, 8) || stamp[8] != '-' ||
      !All_Digits(stamp, 9, 6)) {
    return false;
  }
  const int month = Number_At(stamp, 4, 2);
  const int day = Number_At(stamp, 6, 2);
  const int hour = Number_At(stamp, 9, 2);
  const int minute = Number_At(stamp, 11, 2);
  const int second = Number_At(stamp, 13, 2);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 &&
         second <= 60;
}

// Stamps have a fixed width with the largest unit first, so comparing them as text compares the
// times. The counter goes before the seed because it grows within one second, while the seed says
// nothing about order.
bool Older(const SHistoryName& a, const SHistoryName& b)
{
  if (a.Stamp != b.Stamp) {
    return a.Stamp < b.Stamp;
  }
  if (a.Counter != b.Counter) {
    return a.Counter < b.Counter;
  }
  return a.Seed < b.Seed;
}

struct SEntry {
  std::string Name;
  SHistoryName Parsed;
};

std::vector<SEntry> Newest_First(const std::vector<std::string>& names)
{
  std::vector<SEntry> entries;
  for (const std::string& name : names) {
    SEntry entry;
    if (Parse_History_Name(name, &entry.Parsed)) {
      entry.Name = name;
      entries.push_back(entry);
    }
  }
  // The arguments are swapped to put the newest first. Entries that tie on all three fields have
  // the same name, so the unstable sort cannot change the result.
  std::sort(entries.begin(), entries.end(),
            [](const SEntry& a, const SEntry& b) { return Older(b.Parsed, a.Parsed); });
  return entries;
}

}  // namespace

int Effective_History_Size(int stored)
{
  return stored >= 0 && stored <= MAX_HISTORY_SIZE ? stored : DEFAULT_HISTORY_SIZE;
}

std::string Format_History_Name(const SLocalTime& time, unsigned int seed, int counter)
{
  char name[100];
  // Counter 1 is left out of the name and the parser refuses a written 1, which leaves one
  // spelling for each stamp, seed and counter.
  if (counter > 1) {
    std::snprintf(name, sizeof(name), "skyloom-%04d%02d%02d-%02d%02d%02d-%u-%d.png", time.Year,
                  time.Month, time.Day, time.Hour, time.Minute, time.Second, seed, counter);
  } else {
    std::snprintf(name, sizeof(name), "skyloom-%04d%02d%02d-%02d%02d%02d-%u.png", time.Year,
                  time.Month, time.Day, time.Hour, time.Minute, time.Second, seed);
  }
  return name;
}

bool Parse_History_Name(const std::string& name, SHistoryName* parsed)
{
  const size_t prefix = std::strlen(PREFIX);
  const size_t suffix = std::strlen(SUFFIX);
  // The shortest name has 8 + 15 + 2 + 4 = 29 characters, the 2 being a dash and a one-digit seed.
  // This test keeps the fixed offsets below inside the string.
  if (name.size() < prefix + 15 + 2 + suffix || name.compare(0, prefix, PREFIX) != 0 ||
      name.compare(name.size() - suffix, suffix, SUFFIX) != 0) {
    return false;
  }
  const std::string stamp = name.substr(prefix, 15);
  if (!Valid_Stamp(stamp) || name[prefix + 15] != '-') {
    return false;
  }
  // For "skyloom-20240305-141502-7-2.png" rest is "7-2", giving seed 7 and counter 2. Without a
  // second dash the whole rest is the seed and the counter stays 1.
  const std::string rest = name.substr(prefix + 16, name.size() - prefix - 16 - suffix);
  const size_t dash = rest.find('-');
  unsigned long long seed = 0;
  unsigned long long counter = 1;
  if (!Parse_Plain_Number(rest.substr(0, dash), 0xFFFFFFFFull, &seed)) {
    return false;
  }
  if (dash != std::string::npos &&
      (!Parse_Plain_Number(rest.substr(dash + 1), 1000000, &counter) || counter < 2)) {
    return false;
  }
  // Written only after every check has passed, so a rejected name leaves the caller's struct
  // untouched.
  parsed->Stamp = stamp;
  parsed->Seed = static_cast<unsigned int>(seed);
  parsed->Counter = static_cast<int>(counter);
  return true;
}

std::string New_History_Name(const SLocalTime& time, unsigned int seed,
                             const std::vector<std::string>& existing)
{
  const std::string stamp = Format_History_Name(time, 0, 1).substr(std::strlen(PREFIX), 15);
  int last_counter = 0;
  for (const std::string& name : existing) {
    SHistoryName parsed;
    // Pictures of the same second count whatever their seed: with "-7" and "-9-2" present the new
    // counter is 3. With none it is 1, which adds no suffix.
    if (Parse_History_Name(name, &parsed) && parsed.Stamp == stamp) {
      last_counter = std::max(last_counter, parsed.Counter);
    }
  }
  return Format_History_Name(time, seed, last_counter + 1);
}

std::vector<std::string> History_Newest_First(const std::vector<std::string>& names)
{
  std::vector<std::string> ordered;
  for (const SEntry& entry : Newest_First(names)) {
    ordered.push_back(entry.Name);
  }
  return ordered;
}

std::vector<std::string> History_To_Delete(const std::vector<std::string>& names, int keep)
{
  const std::vector<std::string> ordered = History_Newest_First(names);
  // A negative keep deletes nothing, while 0 lists all our pictures. With five pictures and keep
  // 3, the two oldest are returned.
  if (keep < 0 || static_cast<size_t>(keep) >= ordered.size()) {
    return std::vector<std::string>();
  }
  return std::vector<std::string>(ordered.begin() + keep, ordered.end());
}

std::vector<std::string> Previous_Candidates(const std::vector<std::string>& names,
                                             const std::string& current)
{
  const std::vector<SEntry> ordered = Newest_First(names);
  std::vector<std::string> candidates;
  SHistoryName shown;
  const bool have_current = Parse_History_Name(current, &shown);
  for (size_t i = 0; i < ordered.size(); i++) {
    if (have_current ? Older(ordered[i].Parsed, shown) : i > 0) {
      candidates.push_back(ordered[i].Name);
    }
  }
  return candidates;
}
