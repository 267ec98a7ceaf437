/*
 * Checks how saved pictures are named, and how the names alone decide their order, which pictures
 * are deleted and which one comes before the one shown. A name carries the local time, the seed
 * and, from the second picture of the same second on, a counter. Pruning and stepping back depend
 * on the parser to tell the program's own pictures from other files. The tests hand in lists of
 * names and compare the names that come back, so they need no real folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "historyname.h"

namespace {

const SLocalTime NOON = {2026, 12, 18, 12, 0, 5};

TEST(HistoryName, FormatsLocalTimeAndSeed)
{
  // A counter of 1 is left out of the name; higher ones are appended, as the 3 below.
  EXPECT_EQ("skyloom-20261218-120005-4242.png", Format_History_Name(NOON, 4242, 1));
  // Date and time fields are padded with zeros to a fixed width, the seed is not.
  EXPECT_EQ("skyloom-20260102-030405-0.png", Format_History_Name({2026, 1, 2, 3, 4, 5}, 0, 1));
  EXPECT_EQ("skyloom-20261218-120005-4294967295-3.png", Format_History_Name(NOON, 4294967295u, 3));
}

TEST(HistoryName, ParsesOnlyThePattern)
{
  const struct {
    const char* Name;
    bool Ours;
    const char* Stamp;
    unsigned int Seed;
    // 1 when the name has no counter. A written "-1" is refused, as are leading zeros such as
    // "007" and "02", so each picture has exactly one valid spelling.
    int Counter;
  } cases[] = {
      {"skyloom-20261218-120005-4242.png", true, "20261218-120005", 4242, 1},
      {"skyloom-20261218-120005-0.png", true, "20261218-120005", 0, 1},
      {"skyloom-20261218-120005-4294967295.png", true, "20261218-120005", 4294967295u, 1},
      {"skyloom-20261218-120005-7-2.png", true, "20261218-120005", 7, 2},
      {"skyloom-20261218-120005-4294967296.png", false, "", 0, 0},
      {"skyloom-20261218-120005-007.png", false, "", 0, 0},
      {"skyloom-20261218-120005-7-1.png", false, "", 0, 0},
      {"skyloom-20261218-120005-7-02.png", false, "", 0, 0},
      {"skyloom-20261218-120005-.png", false, "", 0, 0},
      {"skyloom-20261218-120005-12a.png", false, "", 0, 0},
      {"skyloom-20261318-120005-1.png", false, "", 0, 0},
      {"skyloom-20261218-250005-1.png", false, "", 0, 0},
      {"skyloom-2026121-120005-1.png", false, "", 0, 0},
      {"skyloom-20261218-120005-1.png.tmp", false, "", 0, 0},
      {"skyloom-20261218-120005-1.bmp", false, "", 0, 0},
      {"Skyloom-20261218-120005-1.png", false, "", 0, 0},
      {"holiday.png", false, "", 0, 0},
      {"skyloom.bmp", false, "", 0, 0},
      {"", false, "", 0, 0},
  };
  for (const auto& c : cases) {
    // Marker values: a refused name must leave the caller's Stamp as it was.
    SHistoryName parsed = {"untouched", 99, 99};
    EXPECT_EQ(c.Ours, Parse_History_Name(c.Name, &parsed)) << c.Name;
    if (c.Ours) {
      EXPECT_EQ(c.Stamp, parsed.Stamp) << c.Name;
      EXPECT_EQ(c.Seed, parsed.Seed) << c.Name;
      EXPECT_EQ(c.Counter, parsed.Counter) << c.Name;
    } else {
      EXPECT_EQ("untouched", parsed.Stamp) << c.Name;
    }
  }
}

// Two pictures of one second get distinct names that keep their order, even
// with the same seed.
TEST(HistoryName, SameSecondGetsACounter)
{
  // The picture from the second before does not raise the counter, and the foreign file is
  // ignored.
  std::vector<std::string> folder = {"holiday.png", "skyloom-20261218-120004-1.png"};
  const std::string first = New_History_Name(NOON, 10, folder);
  EXPECT_EQ("skyloom-20261218-120005-10.png", first);
  folder.push_back(first);
  // With seed 5 the name would be free even without a counter, but then nothing would tell which
  // of the two pictures came later.
  const std::string second = New_History_Name(NOON, 5, folder);
  EXPECT_EQ("skyloom-20261218-120005-5-2.png", second);
  folder.push_back(second);
  // The counter goes on from the highest of that second, 2, although the seed is the first
  // picture's again.
  const std::string third = New_History_Name(NOON, 10, folder);
  EXPECT_EQ("skyloom-20261218-120005-10-3.png", third);
  folder.push_back(third);
  const std::vector<std::string> newest_first = {third, second, first,
                                                 "skyloom-20261218-120004-1.png"};
  // Within one second the counter decides, so the order is 3, 2, 1 and does not follow the seeds
  // 10, 5, 10.
  EXPECT_EQ(newest_first, History_Newest_First(folder));
}

TEST(HistorySize, OutOfRangeMeansTheDefault)
{
  // Pairs of stored and effective size. 0 to 1000 are taken as they are, anything else becomes 30.
  // The smallest int is written as a subtraction because 2147483648 does not fit an int.
  const int cases[][2] = {{30, 30},        {0, 0},       {1, 1},
                          {2, 2},          {1000, 1000}, {1001, 30},
                          {10000, 30},     {-1, 30},     {-2147483647 - 1, 30},
                          {2147483647, 30}};
  for (const auto& c : cases) {
    EXPECT_EQ(c[1], Effective_History_Size(c[0])) << c[0];
  }
}

// Four of the eight names are the program's own. From newest to oldest they are 120005-9-2,
// 120005-1, 090000-77 and 235959-3; the unfinished .tmp file and the name with a capital S do not
// count.
const std::vector<std::string> FOLDER = {
    "skyloom-20261217-235959-3.png",  "notes.txt",
    "skyloom-20261218-120005-1.png",  "skyloom-20261218-120005-9-2.png",
    "skyloom-20261218-090000-77.png", "skyloom-20261218-090000-77.png.tmp",
    "Skyloom-20261218-130000-1.png",  "wallpaper.png",
};

TEST(HistoryPrune, DeletesOnlyOurOldestBeyondTheKept)
{
  // Keeping two of the four leaves the two oldest, listed with the newer one first.
  const std::vector<std::string> keep_two = {"skyloom-20261218-090000-77.png",
                                             "skyloom-20261217-235959-3.png"};
  EXPECT_EQ(keep_two, History_To_Delete(FOLDER, 2));
  EXPECT_EQ(std::vector<std::string>{"skyloom-20261217-235959-3.png"},
            History_To_Delete(FOLDER, 3));
  EXPECT_TRUE(History_To_Delete(FOLDER, 4).empty());
  EXPECT_TRUE(History_To_Delete(FOLDER, 30).empty());
  // Even when nothing is kept, just the four own pictures are listed, never the other files.
  EXPECT_EQ(4u, History_To_Delete(FOLDER, 0).size());
  EXPECT_TRUE(History_To_Delete({"notes.txt", "holiday.png"}, 0).empty());
}

TEST(HistoryPrevious, StepsBackFromTheShownPicture)
{
  const struct {
    // The name of the picture on the desktop, or empty when it is not known.
    const char* Current;
    std::vector<std::string> Expected;
  } cases[] = {
      // Nothing made since the start: the newest is on the desktop.
      {"",
       {"skyloom-20261218-120005-1.png", "skyloom-20261218-090000-77.png",
        "skyloom-20261217-235959-3.png"}},
      {"skyloom-20261218-120005-9-2.png",
       {"skyloom-20261218-120005-1.png", "skyloom-20261218-090000-77.png",
        "skyloom-20261217-235959-3.png"}},
      {"skyloom-20261218-090000-77.png", {"skyloom-20261217-235959-3.png"}},
      {"skyloom-20261217-235959-3.png", {}},
      // A newer picture that could not be saved: every saved one is older.
      {"skyloom-20261218-140000-5.png",
       {"skyloom-20261218-120005-9-2.png", "skyloom-20261218-120005-1.png",
        "skyloom-20261218-090000-77.png", "skyloom-20261217-235959-3.png"}},
      // A shown picture deleted meanwhile: the ones older than it.
      {"skyloom-20261218-100000-5.png",
       {"skyloom-20261218-090000-77.png", "skyloom-20261217-235959-3.png"}},
  };
  for (const auto& c : cases) {
    // The candidates are those older than the current name by time and counter, newest first. The
    // current name need not be in the folder. When it is empty, the newest saved picture is taken
    // as the one shown and skipped.
    EXPECT_EQ(c.Expected, Previous_Candidates(FOLDER, c.Current)) << c.Current;
  }
  // A single saved picture is the one on the desktop already, so there is nothing to step back to.
  EXPECT_TRUE(Previous_Candidates({"skyloom-20261218-120005-1.png"}, "").empty());
  EXPECT_TRUE(
      Previous_Candidates({"skyloom-20261218-120005-1.png"}, "skyloom-20261218-120005-1.png")
          .empty());
  EXPECT_TRUE(Previous_Candidates({"notes.txt"}, "").empty());
}

}  // namespace
