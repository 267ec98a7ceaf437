#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "billboard.h"
#include "camera3d.h"
#include "framedriver.h"
#include "qlmath.h"
#include "resolution.h"
#include "scenesettings.h"
#include "settings.h"
#include "smartobject.h"
#include "star.h"
#include "sun.h"
#include "testsurface.h"

namespace {

struct SFrame {
  int Width;
  int Height;
  std::vector<unsigned char> Pixels;
  SSceneOrigin Origin;
};

// Every test sets the settings it relies on: under Wine they live in the
// registry that parallel test processes share.
class FrameDriver : public ::testing::Test {
protected:
  void SetUp() override { Restore_Scene_Settings(); }
  void TearDown() override { Restore_Scene_Settings(); }
};

SFrame Render(int width, int height)
{
  SPicture picture = Render_Test_Frame(width, height);
  return SFrame{width, height, std::move(picture.Rows), picture.Scenes.at(0).Origin};
}

size_t Lit_Pixels(const SFrame& frame)
{
  size_t lit = 0;
  const int stride = Row_Stride(frame.Width);
  for (int y = 0; y < frame.Height; y++) {
    for (int x = 0; x < frame.Width; x++) {
      const unsigned char* p = &frame.Pixels[static_cast<size_t>(y) * stride + 3 * x];
      lit += (p[0] | p[1] | p[2]) != 0;
    }
  }
  return lit;
}

TEST_F(FrameDriver, NothingOutlivesTheRender)
{
  Seed_Random(1);
  const SFrame frame = Render(1024, 768);
  EXPECT_EQ(0, CSmartObject::Get_Count());
  EXPECT_EQ(0, CSun::Get_Count());
  EXPECT_EQ(0, CStar::Get_Count());
  EXPECT_EQ(0, CBillboard::Get_Count());
  EXPECT_FALSE(CTestSurface::Is_Any_Context_Current());
  EXPECT_EQ(3u * 1024 * 768, frame.Pixels.size());
  // What outlives a render: the sizes and the camera.
  EXPECT_EQ(1024, Get_Window_Width());
  EXPECT_EQ(1024, Get_Screen_Width());
  EXPECT_DOUBLE_EQ(134.25, Camera3D.FovY);
  EXPECT_GE(MaxTextureSize, 256);
  // Stars and suns: plenty lit, far from all of it.
  const size_t lit = Lit_Pixels(frame);
  EXPECT_GT(lit, 2000u);
  EXPECT_LT(lit, 1024u * 768u);
}

// 1366 pixels need 4098 bytes, padded to 4100; the fill bytes are 0.
TEST_F(FrameDriver, OddWidthRowsArePaddedWithZeros)
{
  Seed_Random(2);
  const SFrame frame = Render(1366, 768);
  ASSERT_EQ(4100u * 768u, frame.Pixels.size());
  for (int y = 0; y < 768; y++) {
    ASSERT_EQ(0, frame.Pixels[y * 4100 + 4098]) << y;
    ASSERT_EQ(0, frame.Pixels[y * 4100 + 4099]) << y;
  }
  EXPECT_GT(Lit_Pixels(frame), 2000u);
}

TEST_F(FrameDriver, SameSeedSamePictureNextRenderDiffers)
{
  Seed_Random(31337);
  const SFrame first = Render(640, 360);
  const SFrame second = Render(640, 360);
  Seed_Random(31337);
  const SFrame again = Render(640, 360);
  EXPECT_TRUE(first.Pixels == again.Pixels);
  EXPECT_FALSE(first.Pixels == second.Pixels);
}

// A picture's seed is the generator state when its render starts: seeding with
// it renders the same picture, and taking it changes nothing of the sequence.
TEST_F(FrameDriver, OriginSeedRendersTheSamePictureAgain)
{
  Seed_Random(4242);
  Render(320, 200);
  const unsigned int second_seed = Get_Random_State();
  const SFrame second = Render(320, 200);
  const SSceneOrigin origin = second.Origin;
  EXPECT_EQ(second_seed, origin.Seed);
  EXPECT_NE(4242u, origin.Seed);
  EXPECT_GE(origin.Hour, 0);
  EXPECT_LE(origin.Hour, 23);
  const unsigned int after_second = Get_Random_State();

  Seed_Random(origin.Seed);
  const SFrame again = Render(320, 200);
  EXPECT_TRUE(second.Pixels == again.Pixels);
  // The same number of draws as the first time: the sequence goes on unchanged.
  EXPECT_EQ(after_second, Get_Random_State());
}

TEST_F(FrameDriver, EmptySceneIsBlack)
{
  FactorNumSuns.Set_Value(0.0f);
  FactorNumStars.Set_Value(0.0f);
  FactorNumNebulae.Set_Value(0.0f);
  Seed_Random(3);
  const SFrame frame = Render(320, 240);
  EXPECT_EQ(0u, Lit_Pixels(frame));
}

// Portrait and square targets render a whole picture instead of ending.
TEST_F(FrameDriver, PortraitAndSquareTargets)
{
  const int sizes[][2] = {{360, 640}, {400, 400}, {398, 400}};
  for (const auto& size : sizes) {
    Seed_Random(4);
    const SFrame frame = Render(size[0], size[1]);
    EXPECT_GT(Lit_Pixels(frame), 50u) << size[0] << "x" << size[1];
    EXPECT_LT(Camera3D.FovY, 180.0);
  }
}

}  // namespace
