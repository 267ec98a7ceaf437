/*
 * Renders one picture for several monitors through Render_Span_Picture and checks where each scene
 * lands, what it shows and that the rest stays black. Layouts come from Compose_Span_Layout, and
 * the scenes from callbacks: the real renderer, a flat colour or a deliberate failure. The real
 * scenes draw on the shared random generator, so seeding comes before rendering, and a scene can
 * be repeated from its recorded seed. Finished pictures belong to the test, which frees them with
 * delete[].
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bmpfile.h"
#include "framedriver.h"
#include "qlmath.h"
#include "scenesettings.h"
#include "settings.h"
#include "spanlayout.h"
#include "spanpicture.h"
#include "testsurface.h"

namespace {

const SSpanLimits LIMITS = {16384, 32 * 1024 * 1024};

// Fits the frame driver to the scene callback. It does not seed, so each scene goes on from the
// generator state the previous one left.
unsigned char* Render_Test_Scene(int width, int height, void*)
{
  return Render_Test_Frame(width, height);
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

// For each arrangement, the corners show that a scene fills its rectangle, the comparison with a
// single render shows that it is the right scene, and the last loop checks the area that no
// monitor covers.
TEST_F(SpanPicture, EachMonitorHasItsOwnWholeSceneAndBlackElsewhere)
{
  for (const STwoMonitorCase& c : TWO_MONITOR_CASES) {
    SCOPED_TRACE(c.Name);
    SSpanLayout layout;
    ASSERT_TRUE(Compose_Span_Layout(c.Monitors, 2, LIMITS, &layout));
    Seed_Random(c.Seed);
    unsigned int seeds[MAX_SPAN_MONITORS] = {};
    unsigned char* picture = Render_Span_Picture(layout, Render_Test_Scene, NULL, seeds);
    ASSERT_TRUE(picture != NULL);
    // The first scene starts from the seed set above; the second continues the sequence, so its
    // seed has to differ.
    EXPECT_EQ(c.Seed, seeds[0]);
    EXPECT_NE(seeds[0], seeds[1]);

    // Pictures are kept for viewing only when this variable names a folder.
    const char* artifacts = std::getenv("SKYLOOM_ARTIFACT_DIR");
    if (artifacts != NULL) {
      const std::string path = std::string(artifacts) + "/" + c.File;
      EXPECT_TRUE(Write_Bmp_File(path.c_str(), layout.Width, layout.Height, picture));
    }

    for (int i = 0; i < layout.Count; i++) {
      const SScreenRect& rect = layout.Scenes[i];
      SCOPED_TRACE(i);
      std::string missing;
      EXPECT_TRUE(All_Corners_Lit(picture, layout.Width, layout.Height, rect, &missing))
          << "no star at the " << missing << " corner";
      // The rectangle is the single-monitor picture of its seed at its size.
      Seed_Random(seeds[i]);
      unsigned char* single = Render_Test_Scene(rect.Width, rect.Height, NULL);
      size_t differing_rows = 0;
      for (int y = 0; y < rect.Height; y++) {
        const unsigned char* in_picture =
            Pixel(picture, layout.Width, layout.Height, rect.Left, rect.Top + y);
        const unsigned char* alone = Pixel(single, rect.Width, rect.Height, 0, y);
        // Only pixel bytes are compared, because fill bytes belong to each buffer's own row
        // length. Counting the rows that differ gives one failure per scene instead of one per
        // row.
        differing_rows += std::memcmp(in_picture, alone, static_cast<size_t>(rect.Width) * 3) != 0;
      }
      delete[] single;
      EXPECT_EQ(0u, differing_rows);
    }

    // With the portrait monitor on the right, this is the 1920 x 840 area below the primary.
    size_t lit_outside = 0;
    for (int y = 0; y < layout.Height; y++) {
      for (int x = 0; x < layout.Width; x++) {
        if (!Inside(layout.Scenes[0], x, y) && !Inside(layout.Scenes[1], x, y))
          lit_outside += Is_Lit(Pixel(picture, layout.Width, layout.Height, x, y));
      }
    }
    EXPECT_EQ(0u, lit_outside);
    delete[] picture;
  }
}

// A 1 x 1 monitor beside another gets a scene of its own and ends nothing.
TEST_F(SpanPicture, TinyMonitor)
{
  // The tiny monitor touches the lower right corner of the first: the picture becomes 64 + 1 = 65
  // wide and stays 48 high, since 47 + 1 = 48.
  const SScreenRect monitors[] = {{0, 0, 64, 48}, {64, 47, 1, 1}};
  SSpanLayout layout;
  ASSERT_TRUE(Compose_Span_Layout(monitors, 2, LIMITS, &layout));
  Seed_Random(5);
  unsigned char* picture = Render_Span_Picture(layout, Render_Test_Scene, NULL, NULL);
  ASSERT_TRUE(picture != NULL);
  EXPECT_EQ(65, layout.Width);
  EXPECT_EQ(48, layout.Height);
  // Above the tiny monitor is black.
  for (int y = 0; y < 47; y++)
    EXPECT_FALSE(Is_Lit(Pixel(picture, 65, 48, 64, y))) << y;
  delete[] picture;
}

// The picture's rows are bottom-up: a scene at the top of the picture lands in
// its last rows. Flat colour scenes show where each one went.
unsigned char* Render_Flat_Scene(int width, int height, void* context)
{
  int* calls = static_cast<int*>(context);
  // The first call paints 50 and the second 100, so the value tells which call made a pixel. A
  // sixth call would no longer fit a byte.
  const unsigned char value = static_cast<unsigned char>(++*calls * 50);
  const size_t size = static_cast<size_t>(Row_Stride(width)) * height;
  unsigned char* rows = new unsigned char[size];
  // The fill bytes get the colour too. The 3-pixel scene has 9 pixel bytes in a 12-byte row, so
  // copying whole rows would spill into column 3 of the picture.
  std::memset(rows, value, size);
  return rows;
}

TEST(SpanPlacement, ScenesLandAtTheirRectanglesOnly)
{
  // The smallest Left and Top are -3 and -2, so the primary moves to 3,2 and the portrait monitor
  // to 0,0.
  const SScreenRect monitors[] = {{0, 0, 4, 3}, {-3, -2, 3, 7}};
  SSpanLayout layout;
  ASSERT_TRUE(Compose_Span_Layout(monitors, 2, LIMITS, &layout));
  ASSERT_EQ(7, layout.Width);
  ASSERT_EQ(7, layout.Height);
  int calls = 0;
  unsigned char* picture = Render_Span_Picture(layout, Render_Flat_Scene, &calls, NULL);
  ASSERT_TRUE(picture != NULL);
  EXPECT_EQ(2, calls);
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
  delete[] picture;
}

unsigned char* Render_Nothing(int, int, void* context)
{
  ++*static_cast<int*>(context);
  return NULL;
}

// The first scene returns NULL, so the result must be NULL and the second scene must not be
// requested: one call, not two.
TEST(SpanPlacement, AFailedSceneAbandonsThePicture)
{
  const SScreenRect monitors[] = {{0, 0, 64, 48}, {64, 0, 64, 48}};
  SSpanLayout layout;
  ASSERT_TRUE(Compose_Span_Layout(monitors, 2, LIMITS, &layout));
  int calls = 0;
  EXPECT_TRUE(Render_Span_Picture(layout, Render_Nothing, &calls, NULL) == NULL);
  EXPECT_EQ(1, calls);
}

}  // namespace
