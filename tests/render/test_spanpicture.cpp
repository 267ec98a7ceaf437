#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "bmpfile.h"
#include "framedriver.h"
#include "qlmath.h"
#include "scenesettings.h"
#include "settings.h"
#include "smartobject.h"
#include "spanlayout.h"
#include "spanpicture.h"
#include "testsurface.h"

namespace {

const SSpanLimits LIMITS = {16384, 32 * 1024 * 1024};

// The next scene of the one random sequence, as a change renders it.
SPicture Render_Test_Scene(const SScreenRect& rect, int)
{
  return Render_Test_Frame(rect.Width, rect.Height);
}

// Turns a row counted from the top into the bottom-up row order. In a 7 x 7 picture with 24-byte
// rows, x 3 in the top row is at 6 * 24 + 9 = 153. An x equal to the width addresses the first
// fill byte, if the row has any.
const unsigned char* Pixel(const unsigned char* rows, int width, int height, int x, int y_from_top)
{
  return rows + static_cast<size_t>(height - 1 - y_from_top) * Row_Stride(width) + 3 * x;
}

bool Is_Lit(const unsigned char* p)
{
  return (p[0] | p[1] | p[2]) != 0;
}

// The right and bottom edges are outside, so monitors that touch share no pixel.
bool Inside(const SScreenRect& r, int x, int y)
{
  return x >= r.Left && x < r.Left + r.Width && y >= r.Top && y < r.Top + r.Height;
}

// Stars somewhere in the block of an eighth of each side at each corner.
bool All_Corners_Lit(const unsigned char* rows, int width, int height, const SScreenRect& r,
                     std::string* missing)
{
  // A 1920 x 1080 scene gets blocks of 240 x 135 pixels. A side below 8 would give an empty block,
  // which counts as unlit.
  const int block_w = r.Width / 8;
  const int block_h = r.Height / 8;
  const int corners[4][2] = {{r.Left, r.Top},
                             {r.Left + r.Width - block_w, r.Top},
                             {r.Left, r.Top + r.Height - block_h},
                             {r.Left + r.Width - block_w, r.Top + r.Height - block_h}};
  const char* const names[4] = {"top left", "top right", "bottom left", "bottom right"};
  for (int c = 0; c < 4; c++) {
    bool lit = false;
    // Both loops stop at the first lit pixel.
    for (int y = corners[c][1]; y < corners[c][1] + block_h && !lit; y++) {
      for (int x = corners[c][0]; x < corners[c][0] + block_w && !lit; x++)
        lit = Is_Lit(Pixel(rows, width, height, x, y));
    }
    if (!lit) {
      *missing = names[c];
      return false;
    }
  }
  return true;
}

// Rendering depends on the scene settings, so each test starts from the restored ones and leaves
// none of its own behind.
class SpanPicture : public ::testing::Test {
protected:
  void SetUp() override { Restore_Scene_Settings(); }
  void TearDown() override { Restore_Scene_Settings(); }
};

struct STwoMonitorCase {
  const char* Name;
  const char* File;
  SScreenRect Monitors[2];
  unsigned int Seed;
};

// The screens of the picture: a landscape primary and a portrait monitor,
// once to its right and once to its left, reaching above it.
const STwoMonitorCase TWO_MONITOR_CASES[] = {
    {"portrait right", "span_portrait_right.bmp", {{0, 0, 1920, 1080}, {1920, 0, 1080, 1920}}, 11},
    {"portrait left, negative x",
     "span_portrait_left.bmp",
     {{0, 0, 1920, 1080}, {-1080, -420, 1080, 1920}},
     12},
};

TEST_F(SpanPicture, EachMonitorHasItsOwnWholeSceneAndBlackElsewhere)
{
  for (const STwoMonitorCase& c : TWO_MONITOR_CASES) {
    SCOPED_TRACE(c.Name);
    SSpanLayout layout;
    ASSERT_TRUE(Compose_Span_Layout(c.Monitors, 2, LIMITS, &layout));
    Seed_Random(c.Seed);
    const SPicture span = Compose_Picture(layout, Render_Test_Scene);
    ASSERT_EQ(layout.Width, span.Width);
    ASSERT_EQ(layout.Height, span.Height);
    ASSERT_EQ(PICTURE_SPAN, span.Style);
    ASSERT_EQ(2u, span.Scenes.size());
    const unsigned char* picture = span.Rows.data();
    EXPECT_EQ(c.Seed, span.Scenes[0].Origin.Seed);
    EXPECT_NE(span.Scenes[0].Origin.Seed, span.Scenes[1].Origin.Seed);

    const char* artifacts = std::getenv("SKYLOOM_ARTIFACT_DIR");
    if (artifacts != NULL) {
      const std::string path = std::string(artifacts) + "/" + c.File;
      EXPECT_TRUE(Write_Bmp_File(path.c_str(), layout.Width, layout.Height, picture));
    }

    for (int i = 0; i < layout.Count; i++) {
      const SScreenRect& rect = layout.Scenes[i];
      SCOPED_TRACE(i);
      EXPECT_EQ(rect.Left, span.Scenes[i].Rect.Left);
      EXPECT_EQ(rect.Top, span.Scenes[i].Rect.Top);
      EXPECT_EQ(rect.Width, span.Scenes[i].Rect.Width);
      std::string missing;
      EXPECT_TRUE(All_Corners_Lit(picture, layout.Width, layout.Height, rect, &missing))
          << "no star at the " << missing << " corner";
      // The rectangle is the single-monitor picture of its seed at its size.
      Seed_Random(span.Scenes[i].Origin.Seed);
      const SPicture alone_picture = Render_Test_Frame(rect.Width, rect.Height);
      const unsigned char* single = alone_picture.Rows.data();
      size_t differing_rows = 0;
      for (int y = 0; y < rect.Height; y++) {
        const unsigned char* in_picture =
            Pixel(picture, layout.Width, layout.Height, rect.Left, rect.Top + y);
        const unsigned char* alone = Pixel(single, rect.Width, rect.Height, 0, y);
        differing_rows += std::memcmp(in_picture, alone, static_cast<size_t>(rect.Width) * 3) != 0;
      }
      EXPECT_EQ(0u, differing_rows);
    }

    size_t lit_outside = 0;
    for (int y = 0; y < layout.Height; y++) {
      for (int x = 0; x < layout.Width; x++) {
        if (!Inside(layout.Scenes[0], x, y) && !Inside(layout.Scenes[1], x, y))
          lit_outside += Is_Lit(Pixel(picture, layout.Width, layout.Height, x, y));
      }
    }
    EXPECT_EQ(0u, lit_outside);
  }
}

// A 1 x 1 monitor beside another gets a scene of its own and ends nothing.
TEST_F(SpanPicture, TinyMonitor)
{
  const SScreenRect monitors[] = {{0, 0, 64, 48}, {64, 47, 1, 1}};
  SSpanLayout layout;
  ASSERT_TRUE(Compose_Span_Layout(monitors, 2, LIMITS, &layout));
  Seed_Random(5);
  const SPicture span = Compose_Picture(layout, Render_Test_Scene);
  const unsigned char* picture = span.Rows.data();
  EXPECT_EQ(65, layout.Width);
  EXPECT_EQ(48, layout.Height);
  // Above the tiny monitor is black.
  for (int y = 0; y < 47; y++)
    EXPECT_FALSE(Is_Lit(Pixel(picture, 65, 48, 64, y))) << y;
}

// The picture's rows are bottom-up: a scene at the top of the picture lands in
// its last rows. Flat colour scenes show where each one went.
SPicture Flat_Scene(const SScreenRect& rect, unsigned char value)
{
  SPicture scene;
  scene.Width = rect.Width;
  scene.Height = rect.Height;
  scene.Rows.assign(static_cast<size_t>(Row_Stride(rect.Width)) * rect.Height, value);
  scene.Scenes.push_back({{0, 0, rect.Width, rect.Height}, {value, 12}});
  return scene;
}

TEST(SpanPlacement, ScenesLandAtTheirRectanglesOnly)
{
  const SScreenRect monitors[] = {{0, 0, 4, 3}, {-3, -2, 3, 7}};
  SSpanLayout layout;
  ASSERT_TRUE(Compose_Span_Layout(monitors, 2, LIMITS, &layout));
  ASSERT_EQ(7, layout.Width);
  ASSERT_EQ(7, layout.Height);
  int calls = 0;
  const SPicture span = Compose_Picture(layout, [&calls](const SScreenRect& rect, int index) {
    EXPECT_EQ(calls, index);
    return Flat_Scene(rect, static_cast<unsigned char>(++calls * 50));
  });
  const unsigned char* picture = span.Rows.data();
  EXPECT_EQ(2, calls);
  ASSERT_EQ(2u, span.Scenes.size());
  EXPECT_EQ(50u, span.Scenes[0].Origin.Seed);
  EXPECT_EQ(100u, span.Scenes[1].Origin.Seed);
  // Top row first: the primary (value 50) in columns 3..6 of rows 2..4, the
  // portrait scene (value 100) in columns 0..2, black elsewhere.
  const char* const rows[] = {
      "PPP....", "PPP....", "PPPLLLL", "PPPLLLL", "PPPLLLL", "PPP....", "PPP....",
  };
  for (int y = 0; y < layout.Height; y++) {
    for (int x = 0; x < layout.Width; x++) {
      const unsigned char* p = Pixel(picture, layout.Width, layout.Height, x, y);
      const unsigned char want = rows[y][x] == 'P' ? 100 : rows[y][x] == 'L' ? 50 : 0;
      EXPECT_EQ(want, p[0]) << x << "," << y;
      EXPECT_EQ(want, p[2]) << x << "," << y;
    }
    // 7 pixels take 21 bytes of a 24-byte row; the scenes' fill bytes are not copied.
    const unsigned char* fill = Pixel(picture, layout.Width, layout.Height, 7, y);
    EXPECT_EQ(0, fill[0] | fill[1] | fill[2]) << y;
  }
}

// One scene, or the first of several, that fills the whole picture is the
// picture itself; a layout of one scene anywhere else is placed like any.
TEST(SpanPlacement, OneSceneIsASinglePicture)
{
  const SPicture whole = Compose_Picture(
      Single_Layout(5, 3), [](const SScreenRect& rect, int) { return Flat_Scene(rect, 7); });
  EXPECT_EQ(PICTURE_SINGLE, whole.Style);
  ASSERT_EQ(1u, whole.Scenes.size());
  EXPECT_EQ(5, whole.Width);
  EXPECT_EQ(7, whole.Rows[0]);
  EXPECT_EQ(7, whole.Rows[15]);  // a fill byte: as the scene has it
}

// A scene that throws (memory that ran out in the second monitor's render)
// ends the picture with that exception and leaves nothing: under
// AddressSanitizer the first scene's and the picture's pixels would show as a
// leak.
TEST(SpanPlacement, AThrowingSceneAbandonsThePictureAndLeaksNothing)
{
  const SScreenRect monitors[] = {{0, 0, 640, 480}, {640, 0, 480, 640}};
  SSpanLayout layout;
  ASSERT_TRUE(Compose_Span_Layout(monitors, 2, LIMITS, &layout));
  int calls = 0;
  Seed_Random(9);
  EXPECT_THROW(Compose_Picture(layout,
                               [&calls](const SScreenRect& rect, int index) {
                                 ++calls;
                                 if (index == 1)
                                   throw std::bad_alloc();
                                 return Render_Test_Frame(rect.Width, rect.Height);
                               }),
               std::bad_alloc);
  EXPECT_EQ(2, calls);
  EXPECT_EQ(0, CSmartObject::Get_Count());
}

}  // namespace
