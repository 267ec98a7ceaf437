// One sky across the monitors of a desk: each monitor's camera from its place.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "oneskylayout.h"
#include "spanlayout.h"
#include "windowcamera.h"

namespace {

const SSpanLimits LIMITS = {16384, 32 * 1024 * 1024};

struct SDeskCase {
  const char* Name;
  std::vector<SScreenRect> Monitors;  // as the system places them, the primary first
  // Each camera's window corner relative to straight ahead.
  std::vector<std::pair<double, double>> Corners;
};

const SDeskCase DESKS[] = {
    {"side by side", {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}}, {{-960, -540}, {960, -540}}},
    {"portrait right", {{0, 0, 1920, 1080}, {1920, 0, 1080, 1920}}, {{-960, -540}, {960, -540}}},
    {"portrait left, above the top, negative coordinates",
     {{0, 0, 1920, 1080}, {-1080, -420, 1080, 1920}},
     {{-960, -540}, {-2040, -960}}},
    {"stacked", {{0, 0, 2560, 1440}, {320, -1080, 1920, 1080}}, {{-1280, -720}, {-960, -1800}}},
    {"a gap of 100", {{0, 0, 1920, 1080}, {2020, 0, 1920, 1080}}, {{-960, -540}, {1060, -540}}},
    {"three, primary in the middle",
     {{0, 0, 1920, 1080}, {-1920, 0, 1920, 1080}, {1920, 200, 1280, 1024}},
     {{-960, -540}, {-2880, -540}, {960, -340}}},
};

double Angle_Between(const CVector3& a, const CVector3& b)
{
  const double cross_x = a.y * b.z - a.z * b.y;
  const double cross_y = a.z * b.x - a.x * b.z;
  const double cross_z = a.x * b.y - a.y * b.x;
  return std::atan2(std::sqrt(cross_x * cross_x + cross_y * cross_y + cross_z * cross_z),
                    a.x * b.x + a.y * b.y + a.z * b.z);
}

TEST(OneSkyLayout, EachMonitorIsAWindowOnOnePlane)
{
  for (const SDeskCase& desk : DESKS) {
    SSpanLayout layout;
    ASSERT_TRUE(Compose_Span_Layout(desk.Monitors.data(), static_cast<int>(desk.Monitors.size()),
                                    LIMITS, &layout))
        << desk.Name;
    SWindowCamera cameras[MAX_SPAN_MONITORS];
    Compose_One_Sky_Cameras(layout, 90.0, cameras);
    const SWindowCamera view =
        View_Window_Camera(desk.Monitors[0].Width, desk.Monitors[0].Height, 90.0);
    for (size_t i = 0; i < desk.Corners.size(); i++) {
      EXPECT_EQ(cameras[i].Left, desk.Corners[i].first) << desk.Name << " monitor " << i;
      EXPECT_EQ(cameras[i].Top, desk.Corners[i].second) << desk.Name << " monitor " << i;
      EXPECT_EQ(cameras[i].Width, desk.Monitors[i].Width);
      EXPECT_EQ(cameras[i].Height, desk.Monitors[i].Height);
      // Not moved back: the primary monitor shows the wallpaper's own view.
      EXPECT_EQ(cameras[i].Focal, view.Focal) << desk.Name;
    }
  }
}

// Across the edge two monitors share, neighbouring pixels lie as far apart as
// neighbours inside a monitor; across a gap, as far as the gap's pixels would.
TEST(OneSkyLayout, TheSkyContinuesAcrossEveryEdge)
{
  struct SEdge {
    int Desk;
    int First;   // the monitor on the left
    int Second;  // the one on the right
    int Gap;
  };
  const SEdge edges[] = {{0, 0, 1, 0},   {1, 0, 1, 0}, {2, 1, 0, 0},
                         {4, 0, 1, 100}, {5, 1, 0, 0}, {5, 0, 2, 0}};
  for (const SEdge& edge : edges) {
    const SDeskCase& desk = DESKS[edge.Desk];
    SSpanLayout layout;
    ASSERT_TRUE(Compose_Span_Layout(desk.Monitors.data(), static_cast<int>(desk.Monitors.size()),
                                    LIMITS, &layout));
    SWindowCamera cameras[MAX_SPAN_MONITORS];
    Compose_One_Sky_Cameras(layout, 70.0, cameras);
    const SScreenRect& a = desk.Monitors[static_cast<size_t>(edge.First)];
    const SScreenRect& b = desk.Monitors[static_cast<size_t>(edge.Second)];
    const int top = a.Top > b.Top ? a.Top : b.Top;
    const int bottom = a.Top + a.Height < b.Top + b.Height ? a.Top + a.Height : b.Top + b.Height;
    int checked = 0;
    for (int y = top; y < bottom; y += 37) {
      const SWindowCamera& left = cameras[edge.First];
      const SWindowCamera& right = cameras[edge.Second];
      // The same point of the plane seen from both cameras.
      const CVector3 last = Window_Pixel_Direction(left, a.Width - 1, y - a.Top);
      const CVector3 first = Window_Pixel_Direction(right, 0, y - b.Top);
      const CVector3 inside = Window_Pixel_Direction(left, a.Width - 2, y - a.Top);
      const CVector3 beyond = Window_Pixel_Direction(left, a.Width + edge.Gap, y - a.Top);
      EXPECT_NEAR(Angle_Between(last, first), Angle_Between(last, beyond), 1e-12) << desk.Name;
      if (edge.Gap == 0) {
        EXPECT_NEAR(Angle_Between(last, first), Angle_Between(inside, last), 1e-6) << desk.Name;
        EXPECT_NEAR(Angle_Between(first, beyond), 0.0, 1e-12) << desk.Name;
      }
      checked++;
    }
    EXPECT_GT(checked, 10) << desk.Name;
  }
}

TEST(OneSkyLayout, OneMonitorIsTheWallpapersView)
{
  const SSpanLayout layout = Single_Layout(2560, 1440);
  SWindowCamera cameras[MAX_SPAN_MONITORS];
  Compose_One_Sky_Cameras(layout, 60.0, cameras);
  const SWindowCamera view = View_Window_Camera(2560, 1440, 60.0);
  EXPECT_EQ(cameras[0].Focal, view.Focal);
  EXPECT_EQ(cameras[0].Left, view.Left);
  EXPECT_EQ(cameras[0].Top, view.Top);
  // Straight ahead is the centre, and the field spans 60 degrees across.
  const CVector3 left = Window_Pixel_Direction(view, -0.5, 719.5);
  const CVector3 right = Window_Pixel_Direction(view, 2559.5, 719.5);
  EXPECT_NEAR(Angle_Between(left, right), 60.0 * 3.14159265358979323846 / 180.0, 1e-12);
  const CVector3 ahead = Window_Pixel_Direction(view, 1279.5, 719.5);
  EXPECT_NEAR(ahead.z, -1.0, 1e-15);
  double x;
  double y;
  ASSERT_TRUE(Window_Position(view, Window_Pixel_Direction(view, 17.0, 1000.0), &x, &y));
  EXPECT_NEAR(x, 17.5, 1e-9);
  EXPECT_NEAR(y, 1000.5, 1e-9);
  EXPECT_FALSE(Window_Position(view, CVector3(0, 0, 1), &x, &y));
}

// Negative coordinates place the desk as positive ones do.
TEST(OneSkyLayout, MovingTheWholeDeskChangesNoCamera)
{
  const std::vector<SScreenRect> desk = {{0, 0, 1920, 1080}, {-1080, -420, 1080, 1920}};
  std::vector<SScreenRect> moved = desk;
  for (SScreenRect& m : moved) {
    m.Left += 5000;
    m.Top -= 3000;
  }
  SSpanLayout a;
  SSpanLayout b;
  ASSERT_TRUE(Compose_Span_Layout(desk.data(), 2, LIMITS, &a));
  ASSERT_TRUE(Compose_Span_Layout(moved.data(), 2, LIMITS, &b));
  SWindowCamera first[MAX_SPAN_MONITORS];
  SWindowCamera second[MAX_SPAN_MONITORS];
  Compose_One_Sky_Cameras(a, 80.0, first);
  Compose_One_Sky_Cameras(b, 80.0, second);
  for (int i = 0; i < 2; i++) {
    EXPECT_EQ(first[i].Left, second[i].Left);
    EXPECT_EQ(first[i].Top, second[i].Top);
    EXPECT_EQ(first[i].Focal, second[i].Focal);
  }
}

// Sixteen monitors in a row would span more than the widest field: the plane
// moves back, so the far edge stays within it and every monitor still meets
// its neighbour. A seventeenth, or an overlap, makes no layout at all.
TEST(OneSkyLayout, SixteenMonitorsAndTheLayoutsRefused)
{
  std::vector<SScreenRect> row;
  for (int i = 0; i < 16; i++) {
    row.push_back({i * 1024, 0, 1024, 768});
  }
  SSpanLayout layout;
  ASSERT_TRUE(Compose_Span_Layout(row.data(), 16, {16384, 64 * 1024 * 1024}, &layout));
  SWindowCamera cameras[MAX_SPAN_MONITORS];
  Compose_One_Sky_Cameras(layout, 90.0, cameras);
  EXPECT_GT(cameras[0].Focal, 512.0);
  const CVector3 far_edge = Window_Pixel_Direction(cameras[15], 1023.5, 383.5);
  const double field = std::atan2(far_edge.x, -far_edge.z) * 180.0 / 3.14159265358979323846;
  EXPECT_NEAR(field, MAX_DESK_FIELD_DEGREES / 2.0, 1e-6);
  for (int i = 0; i < 15; i++) {
    EXPECT_EQ(cameras[i].Left + 1024.0, cameras[i + 1].Left);
    EXPECT_EQ(cameras[i].Focal, cameras[i + 1].Focal);
  }

  row.push_back({16 * 1024, 0, 10, 10});
  EXPECT_FALSE(Compose_Span_Layout(row.data(), 17, {16384 * 2, 64 * 1024 * 1024}, &layout));
  const SScreenRect overlap[] = {{0, 0, 1920, 1080}, {1900, 0, 1920, 1080}};
  EXPECT_FALSE(Compose_Span_Layout(overlap, 2, LIMITS, &layout));
}

}  // namespace
