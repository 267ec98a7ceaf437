/*
 * Checks how a window place is read from text, written back, and fitted onto a screen's work area.
 * The parsing test takes accepted texts through parse, format and parse again, and checks that
 * refused ones leave the output alone. The fitting test compares places through their formatted
 * text, so one comparison covers all four numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "historyplace.h"

namespace {

TEST(HistoryPlace, ReadsOnlyFourWholeNumbersOfASensiblePlace)
{
  const struct {
    const char* Text;
    bool Good;
    // Compared only when Good is true. In "30000 0 5000 100" both 30000 and 5000 are below 32767,
    // but the right edge would be 35000, so the text is refused.
    SWindowPlace Place;
  } cases[] = {
      {"10 20 800 600", true, {10, 20, 800, 600}},
      {"-1910 -5 640 480", true, {-1910, -5, 640, 480}},
      {"  0 0 1 1  ", true, {0, 0, 1, 1}},
      {"0 0 32767 32767", true, {0, 0, 32767, 32767}},
      {"", false, {}},
      {"10 20 800", false, {}},
      {"10 20 800 600 5", false, {}},
      {"10,20,800,600", false, {}},
      {"10 20 0 600", false, {}},
      {"10 20 800 -600", false, {}},
      {"0 0 32768 100", false, {}},
      {"30000 0 5000 100", false, {}},
      {"-40000 0 100 100", false, {}},
      {"10 20 800 600x", false, {}},
      {"1e3 20 800 600", false, {}},
      {"99999999999999999999 0 10 10", false, {}},
      {"+10 20 800 600", false, {}},
  };
  for (const auto& c : cases) {
    SWindowPlace place;
    // A marker that no text in the table starts with, so a partial write to Left by a refused
    // parse would show.
    place.Left = 7;
    ASSERT_EQ(Parse_Window_Place(c.Text, &place), c.Good) << '"' << c.Text << '"';
    if (!c.Good) {
      EXPECT_EQ(place.Left, 7) << "a refused text leaves the place as it was";
      continue;
    }
    EXPECT_EQ(place.Left, c.Place.Left) << c.Text;
    EXPECT_EQ(place.Top, c.Place.Top) << c.Text;
    EXPECT_EQ(place.Width, c.Place.Width) << c.Text;
    EXPECT_EQ(place.Height, c.Place.Height) << c.Text;
    // What is written reads back the same.
    SWindowPlace again;
    ASSERT_TRUE(Parse_Window_Place(Format_Window_Place(place), &again));
    EXPECT_EQ(Format_Window_Place(again), Format_Window_Place(place));
  }
}

TEST(HistoryPlace, FitsOntoTheWorkArea)
{
  // Left, top, right and bottom edges. The centred default is (1920 - 1000) / 2 = 460 and (1040 -
  // 600) / 2 = 220; a window moved in from the right ends at 1920 - 700 = 1220.
  const SWorkArea work = {0, 0, 1920, 1040};
  const struct {
    const char* What;
    bool HaveStored;
    SWindowPlace Stored;
    SWindowPlace Wanted;
  } cases[] = {
      {"none stored: the default size, centred", false, {}, {460, 220, 1000, 600}},
      {"stored inside: kept", true, {100, 50, 700, 500}, {100, 50, 700, 500}},
      {"too small: grown to the minimum", true, {100, 50, 100, 80}, {100, 50, 400, 300}},
      {"larger than the screen: the work area", true, {-50, -50, 5000, 3000}, {0, 0, 1920, 1040}},
      {"off the right and bottom: moved in", true, {1800, 1000, 700, 500}, {1220, 540, 700, 500}},
      {"on a monitor gone to the left: moved in", true, {-1500, 10, 700, 500}, {0, 10, 700, 500}},
  };
  for (const auto& c : cases) {
    const SWindowPlace got = Fit_Window_Place(c.HaveStored, c.Stored, work, 400, 300, 1000, 600);
    EXPECT_EQ(Format_Window_Place(got), Format_Window_Place(c.Wanted)) << c.What;
  }
  // A work area smaller than the minimum: the window is the work area.
  const SWorkArea tiny = {10, 10, 330, 250};
  // The size is 330 - 10 = 320 by 250 - 10 = 240, so the work area wins over both the 400 x 300
  // minimum and the 1000 x 600 default.
  EXPECT_EQ(Format_Window_Place(Fit_Window_Place(false, SWindowPlace(), tiny, 400, 300, 1000, 600)),
            "10 10 320 240");
}

}  // namespace
