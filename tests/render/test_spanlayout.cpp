/*
 * Table-driven checks of how monitor rectangles become one picture with a scene per monitor. Plain
 * rectangles and limits go into Compose_Span_Layout, and the returned yes or no, the picture size
 * and the scene rectangles are compared with numbers worked out by hand. The later cases go
 * through Choose_Picture_Layout, which returns a layout even where no span is possible, falling
 * back to one scene of the primary's size. Nothing is rendered and the tests share only constants,
 * so they can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "spanlayout.h"

namespace {

// Longest side first, then the pixel count: 32 * 1024 * 1024 is 33,554,432 pixels, so a picture
// can pass the side limit and still be refused for its area.
const SSpanLimits LIMITS = {16384, 32 * 1024 * 1024};

struct SLayoutCase {
  const char* Name;
  std::vector<SScreenRect> Monitors;
  // When false, the zeros in Width and Height and the empty Scenes are placeholders that the test
  // doesn't compare.
  bool Spans;
  int Width;
  int Height;
  // Measured from the picture's top left corner, in the order of Monitors and not from left to
  // right; a repeated rectangle has no second entry.
  std::vector<SScreenRect> Scenes;
};

// Expected numbers come from the box around all monitors. With the portrait left of the primary,
// the box runs from x -1080 to 1920 and from y -420 to 1500, so it is 3000 x 1920 and the primary
// moves to 1080,420. Exact repeats are dropped first, which can leave one monitor and so no span.
// Touching edges are fine, but a single shared pixel column (1919 against 1920) refuses the span.
// Near INT_MAX the right edge no longer fits an int, and the answer must still be a refusal.
const SLayoutCase LAYOUT_CASES[] = {
    {"side by side",
     {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}},
     true,
     3840,
     1080,
     {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}}},
    {"portrait right of primary",
     {{0, 0, 1920, 1080}, {1920, 0, 1080, 1920}},
     true,
     3000,
     1920,
     {{0, 0, 1920, 1080}, {1920, 0, 1080, 1920}}},
    {"portrait left of primary, above its top",
     {{0, 0, 1920, 1080}, {-1080, -420, 1080, 1920}},
     true,
     3000,
     1920,
     {{1080, 420, 1920, 1080}, {0, 0, 1080, 1920}}},
    {"stacked above",
     {{0, 0, 1920, 1080}, {0, -1200, 1920, 1200}},
     true,
     1920,
     2280,
     {{0, 1200, 1920, 1080}, {0, 0, 1920, 1200}}},
    {"stacked below",
     {{0, 0, 1280, 1024}, {0, 1024, 1280, 1024}},
     true,
     1280,
     2048,
     {{0, 0, 1280, 1024}, {0, 1024, 1280, 1024}}},
    {"gap between, lower edge offset",
     {{0, 0, 1280, 1024}, {1400, 100, 1024, 768}},
     true,
     2424,
     1024,
     {{0, 0, 1280, 1024}, {1400, 100, 1024, 768}}},
    {"4K at 150 % beside 1080p at 100 %, physical pixels",
     {{0, 0, 3840, 2160}, {3840, 540, 1920, 1080}},
     true,
     5760,
     2160,
     {{0, 0, 3840, 2160}, {3840, 540, 1920, 1080}}},
    {"three in a row, primary in the middle",
     {{0, 0, 1920, 1080}, {-1920, 0, 1920, 1080}, {1920, -200, 1080, 1920}},
     true,
     4920,
     1920,
     {{1920, 200, 1920, 1080}, {0, 200, 1920, 1080}, {3840, 0, 1080, 1920}}},
    {"a mirrored monitor counts once",
     {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {1920, 0, 1280, 1024}},
     true,
     3200,
     1080,
     {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}}},
    {"a 1 x 1 monitor gets its own 1 x 1 scene",
     {{0, 0, 1920, 1080}, {1920, 0, 1, 1}},
     true,
     1921,
     1080,
     {{0, 0, 1920, 1080}, {1920, 0, 1, 1}}},
    {"far from the origin",
     {{-30000, -20000, 1920, 1080}, {-28080, -20000, 1920, 1080}},
     true,
     3840,
     1080,
     {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}}},
    // The single picture instead:
    {"no monitor", {}, false, 0, 0, {}},
    {"one monitor", {{0, 0, 1920, 1080}}, false, 0, 0, {}},
    {"one monitor reported twice", {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}, false, 0, 0, {}},
    {"overlapping, both at 0,0", {{0, 0, 1024, 768}, {0, 0, 800, 600}}, false, 0, 0, {}},
    {"overlapping by one pixel", {{0, 0, 1920, 1080}, {1919, 0, 1920, 1080}}, false, 0, 0, {}},
    {"a monitor of no width", {{0, 0, 1920, 1080}, {1920, 0, 0, 1080}}, false, 0, 0, {}},
    {"a monitor of negative height", {{0, 0, 1920, 1080}, {1920, 0, 1920, -5}}, false, 0, 0, {}},
    {"picture wider than the renderer",
     {{0, 0, 16384, 1080}, {16384, 0, 1920, 1080}},
     false,
     0,
     0,
     {}},
    {"a 16384 x 16384 monitor is beyond the picture's memory",
     {{0, 0, 16384, 16384}, {16384, 0, 1920, 1080}},
     false,
     0,
     0,
     {}},
    {"a monitor side beyond the renderer",
     {{0, 0, 1920, 1080}, {1920, 0, 16385, 16}},
     false,
     0,
     0,
     {}},
    {"coordinates near the int limit",
     {{0, 0, 1920, 1080}, {INT_MAX - 100, 0, 1920, 1080}},
     false,
     0,
     0,
     {}},
};

TEST(SpanLayout, Table)
{
  for (const SLayoutCase& c : LAYOUT_CASES) {
    SCOPED_TRACE(c.Name);
    SSpanLayout layout;
    // For the row without monitors, data() may be null, so a count of 0 has to be answered without
    // reading the pointer.
    const bool spans = Compose_Span_Layout(c.Monitors.data(), static_cast<int>(c.Monitors.size()),
                                           LIMITS, &layout);
    // A wrong answer ends the whole test here, because the checks below would read a layout that
    // doesn't match the row.
    ASSERT_EQ(c.Spans, spans);
    if (!spans) {
      // A refusal must also leave the layout with no scenes.
      EXPECT_EQ(0, layout.Count);
      continue;
    }
    EXPECT_EQ(c.Width, layout.Width);
    EXPECT_EQ(c.Height, layout.Height);
    // Must stop on a mismatch: the loop runs to layout.Count and would index past the end of
    // c.Scenes.
    ASSERT_EQ(static_cast<int>(c.Scenes.size()), layout.Count);
    for (int i = 0; i < layout.Count; i++) {
      EXPECT_EQ(c.Scenes[i].Left, layout.Scenes[i].Left) << i;
      EXPECT_EQ(c.Scenes[i].Top, layout.Scenes[i].Top) << i;
      EXPECT_EQ(c.Scenes[i].Width, layout.Scenes[i].Width) << i;
      EXPECT_EQ(c.Scenes[i].Height, layout.Scenes[i].Height) << i;
    }
  }
}

// The limits are the caller's: the same monitors span under larger ones.
TEST(SpanLayout, LimitsAreInclusive)
{
  // Together 2000 x 500, exactly 1,000,000 pixels. Each refusal below lowers one limit by one, so
  // each limit is shown to count by itself.
  const SScreenRect monitors[] = {{0, 0, 1000, 500}, {1000, 0, 1000, 500}};
  SSpanLayout layout;
  EXPECT_TRUE(Compose_Span_Layout(monitors, 2, SSpanLimits{2000, 1000000}, &layout));
  EXPECT_FALSE(Compose_Span_Layout(monitors, 2, SSpanLimits{1999, 1000000}, &layout));
  EXPECT_FALSE(Compose_Span_Layout(monitors, 2, SSpanLimits{2000, 999999}, &layout));
}

TEST(SpanLayout, AtMostSixteenMonitors)
{
  std::vector<SScreenRect> monitors;
  // One monitor more than the maximum, edge to edge. With sixteen, the row is 10240 wide and the
  // seventeenth makes it 10880, both within LIMITS, so only the count can cause the refusal. A
  // maximum above 24 would push the longer row past 16384 and need narrower monitors here.
  for (int i = 0; i < MAX_SPAN_MONITORS + 1; i++)
    monitors.push_back(SScreenRect{i * 640, 0, 640, 480});
  SSpanLayout layout;
  EXPECT_TRUE(Compose_Span_Layout(monitors.data(), MAX_SPAN_MONITORS, LIMITS, &layout));
  EXPECT_EQ(MAX_SPAN_MONITORS * 640, layout.Width);
  EXPECT_FALSE(Compose_Span_Layout(monitors.data(), MAX_SPAN_MONITORS + 1, LIMITS, &layout));
}

TEST(SpanLayout, SameMonitors)
{
  const SScreenRect a[] = {{0, 0, 1920, 1080}, {1920, 0, 1080, 1920}};
  // Same sizes as in a, with only the second monitor's position changed: a move alone makes the
  // lists differ.
  const SScreenRect moved[] = {{0, 0, 1920, 1080}, {-1080, 0, 1080, 1920}};
  EXPECT_TRUE(Same_Monitors(a, 2, a, 2));
  EXPECT_FALSE(Same_Monitors(a, 2, a, 1));
  EXPECT_FALSE(Same_Monitors(a, 2, moved, 2));
  // With both counts 0 the lists are equal, whatever the arrays hold.
  EXPECT_TRUE(Same_Monitors(a, 0, moved, 0));
}

}  // namespace

namespace {

// What a change renders: one scene per monitor only when PerMonitor asks and
// the monitors allow it; else the primary screen, fitted into the render's
// memory.
TEST(PictureLayout, ChoiceTable)
{
  // The box runs from x -600 to 1024 and is 800 high, which gives the 1624 x 800 of the first
  // case.
  const SScreenRect two[] = {{0, 0, 1024, 768}, {-600, 0, 600, 800}};
  const SScreenRect mirrored[] = {{0, 0, 1024, 768}, {0, 0, 1024, 768}};
  const SScreenRect huge[] = {{0, 0, 8192, 4320}, {8192, 0, 8192, 4320}};
  const struct {
    const char* Name;
    const SScreenRect* Monitors;
    // The count handed to the function, which may exceed the two rectangles each array holds.
    int Count;
    bool PerMonitor;
    // 1e12 is far above these pictures and so sets no bound. The budget case allows a quarter of
    // 1024 * 768, 196,608 pixels, which halves each side to 512 x 384.
    double MaxPixels;
    int Width;
    int Height;
    int Scenes;
  } cases[] = {
      {"two monitors, one scene each", two, 2, true, 1e12, 1624, 800, 2},
      {"two monitors, PerMonitor off", two, 2, false, 1e12, 1024, 768, 1},
      {"one monitor", two, 1, true, 1e12, 1024, 768, 1},
      {"no monitor listed", two, 0, true, 1e12, 1024, 768, 1},
      {"mirrored: one picture", mirrored, 2, true, 1e12, 1024, 768, 1},
      {"too large to span", huge, 2, true, 1e12, 1024, 768, 1},
      {"a 32-bit process's budget", two, 2, false, 1024.0 * 768 / 4, 512, 384, 1},
      {"more monitors than a span holds", two, MAX_SPAN_MONITORS + 5, true, 1e12, 1024, 768, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The list as the system gives it: more monitors than rectangles listed.
    std::vector<SScreenRect> listed(c.Monitors, c.Monitors + (c.Count < 2 ? c.Count : 2));
    // Fills up to one rectangle past the maximum, clear of the first two. In the last case the
    // count is still four higher than the list is long, so the function mustn't read as many
    // rectangles as the count says.
    while (static_cast<int>(listed.size()) < c.Count && listed.size() < MAX_SPAN_MONITORS + 1u)
      listed.push_back({static_cast<int>(listed.size()) * 2000, 5000, 100, 100});
    const SSpanLayout layout =
        Choose_Picture_Layout(listed.data(), c.Count, c.PerMonitor, 1024, 768, c.MaxPixels);
    EXPECT_EQ(c.Width, layout.Width);
    EXPECT_EQ(c.Height, layout.Height);
    EXPECT_EQ(c.Scenes, layout.Count);
    // Only a single picture has to start at 0 and fill the width; in the span of two the primary's
    // scene starts at 600.
    if (c.Scenes == 1) {
      EXPECT_EQ(0, layout.Scenes[0].Left);
      EXPECT_EQ(c.Width, layout.Scenes[0].Width);
    }
  }
}

}  // namespace
