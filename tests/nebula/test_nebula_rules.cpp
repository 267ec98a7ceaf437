/*
 * Checks what CNebula::Prepare settles for a scene, the texture resolution and the scene colour,
 * and how CNebula::Random_Color picks a colour. Inputs go in through process-wide settings, the
 * screen size, MaxTextureSize and a pinned local hour, and results are read back from static
 * state. Random behaviour is tested by seeding, replaying the expected draws, seeding again with
 * the same value and comparing the draw that follows, so a changed number of draws fails as surely
 * as a changed colour. Screen size, texture limit and random state carry over between tests, so a
 * test that depends on them sets them first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "composition.h"
#include "localhour.h"
#include "nebula.h"
#include "proceduraltexture.h"
#include "qlmath.h"
#include "resolution.h"
#include "settings.h"

namespace {

// The first draw after seeding.
int First_Draw(unsigned int seed)
{
  Seed_Random(seed);
  return Random_Draw();
}

class NebulaRules : public ::testing::Test {
protected:
  // Runs even when an ASSERT ends the test early, so a pinned hour or colour scheme does not leak
  // into the next test.
  void TearDown() override
  {
    Fix_Local_Hour(-1);
    NebulaColorEnum.Restore_Default();
    CustomNebulaColor.Restore_Default();
  }
};

TEST_F(NebulaRules, TextureResolutionFollowsScreenAndLimit)
{
  // The expected value is the largest power of two that exceeds neither the screen width, the
  // texture limit nor 1024. Width 1023 gives 512, and 3840 with limit 16384 still stops at 1024.
  struct CCase {
    int ScreenWidth;
    int MaxTexture;
    int Expected;
  };
  const CCase CASES[] = {
      {1280, 2048, 1024}, {800, 2048, 512},  {1920, 256, 256},    {256, 256, 256},
      {1024, 2048, 1024}, {1023, 2048, 512}, {3840, 16384, 1024}, {1366, 1024, 1024},
      {640, 64, 64},      {2, 2048, 2},      {1, 2048, 1},        {5000, 1, 1},
  };
  NebulaColorEnum.Set_Value(COLOR_SCHEME_MIXTURE);
  for (const CCase& c : CASES) {
    Set_Screen_Size(c.ScreenWidth, 600);
    MaxTextureSize = c.MaxTexture;
    // No row expects 7, so a Prepare that left the old resolution in place would fail every row.
    CProceduralTexture::Set_Resolution(7);
    CNebula::Prepare();
    EXPECT_EQ(c.Expected, CProceduralTexture::Get_Resolution())
        << "screen " << c.ScreenWidth << " limit " << c.MaxTexture;
  }
}

TEST_F(NebulaRules, ChosenSchemeDecodesTheColourReference)
{
  // Red sits in the lowest byte and blue in the third: 0x00123456 gives red 0x56, green 0x34, blue
  // 0x12. Alpha is 255 whatever the reference holds.
  struct CCase {
    int Reference;
    CVector4 Expected;
  };
  const CCase CASES[] = {
      {0x00FF0000, CVector4(0, 0, 255, 255)},
      {0x000000FF, CVector4(255, 0, 0, 255)},
      {0x660000, CVector4(0, 0, 102, 255)},
      {0x00123456, CVector4(0x56, 0x34, 0x12, 255)},
  };
  Set_Screen_Size(1024, 768);
  MaxTextureSize = 2048;
  NebulaColorEnum.Set_Value(COLOR_SCHEME_CHOSEN);
  for (const CCase& c : CASES) {
    CustomNebulaColor.Set_Value(c.Reference);
    // Notes the first draw of seed 5 and then seeds again. If Prepare drew a number, the check at
    // the end of the loop would see a later draw instead.
    const int first = First_Draw(5);
    Seed_Random(5);
    CNebula::Prepare();
    EXPECT_EQ(c.Expected.x, CNebula::SceneColor.x) << std::hex << c.Reference;
    EXPECT_EQ(c.Expected.y, CNebula::SceneColor.y) << std::hex << c.Reference;
    EXPECT_EQ(c.Expected.z, CNebula::SceneColor.z) << std::hex << c.Reference;
    EXPECT_EQ(255.0, CNebula::SceneColor.w);
    // No random draw under the chosen scheme.
    EXPECT_EQ(first, Random_Draw());
  }
}

TEST_F(NebulaRules, RandomSchemeDrawsTheSceneColourOnce)
{
  Set_Screen_Size(1024, 768);
  MaxTextureSize = 2048;
  // The brightness cap of random colours depends on the hour, so both runs must see the same one.
  Fix_Local_Hour(12);
  NebulaColorEnum.Set_Value(COLOR_SCHEME_RANDOM);
  Seed_Random(99);
  CVector4 expected;
  CNebula::Random_Color(expected);
  const int next = Random_Draw();
  Seed_Random(99);
  CNebula::Prepare();
  EXPECT_EQ(expected.x, CNebula::SceneColor.x);
  EXPECT_EQ(expected.y, CNebula::SceneColor.y);
  EXPECT_EQ(expected.z, CNebula::SceneColor.z);
  EXPECT_EQ(255.0, CNebula::SceneColor.w);
  EXPECT_EQ(next, Random_Draw());
}

TEST_F(NebulaRules, MixtureAndUnknownSchemesKeepThePreviousSceneColour)
{
  Set_Screen_Size(1024, 768);
  MaxTextureSize = 2048;
  NebulaColorEnum.Set_Value(COLOR_SCHEME_CHOSEN);
  CustomNebulaColor.Set_Value(0x00203040);
  CNebula::Prepare();
  // The last three values match no scheme. They must neither change the colour left by the Prepare
  // above, red 0x40, green 0x30, blue 0x20, nor use up a draw.
  for (int scheme : {COLOR_SCHEME_MIXTURE, 3, -1, 1000}) {
    NebulaColorEnum.Set_Value(scheme);
    const int first = First_Draw(7);
    Seed_Random(7);
    CNebula::Prepare();
    EXPECT_EQ(0x40, CNebula::SceneColor.x) << "scheme " << scheme;
    EXPECT_EQ(0x30, CNebula::SceneColor.y) << "scheme " << scheme;
    EXPECT_EQ(0x20, CNebula::SceneColor.z) << "scheme " << scheme;
    EXPECT_EQ(first, Random_Draw()) << "scheme " << scheme;
  }
}

TEST_F(NebulaRules, RandomColourCapAndSumByDayAndByNight)
{
  struct CCase {
    int Hour;
    int Cap;
  };
  // 17:59 is still day, 18:00 is night.
  const CCase CASES[] = {{0, 127}, {6, 127}, {7, 191}, {12, 191}, {17, 191}, {18, 127}, {23, 127}};
  for (const CCase& c : CASES) {
    Fix_Local_Hour(c.Hour);
    // For cap 191 the sum must lie from 229.2 to 487.05, for cap 127 from 152.4 to 323.85.
    const double low = 0.4 * 3 * c.Cap;
    const double high = 0.85 * 3 * c.Cap;
    int highest = 0;
    for (unsigned int seed = 1; seed <= 300; ++seed) {
      // The colour is the first triple of draws, each taken mod the cap, whose
      // sum lies within the bounds.
      Seed_Random(seed);
      int red = 0;
      int green = 0;
      int blue = 0;
      do {
        red = Random_Draw() % c.Cap;
        green = Random_Draw() % c.Cap;
        blue = Random_Draw() % c.Cap;
      } while (!(low <= red + green + blue && red + green + blue <= high));
      // A rejected triple costs three draws too, so this value matches only if Random_Color made
      // the same number of tries.
      const int next = Random_Draw();

      Seed_Random(seed);
      CVector4 color;
      CNebula::Random_Color(color);
      ASSERT_EQ(red, color.x) << "hour " << c.Hour << " seed " << seed;
      ASSERT_EQ(green, color.y);
      ASSERT_EQ(blue, color.z);
      ASSERT_EQ(255.0, color.w);
      ASSERT_EQ(next, Random_Draw());
      const double sum = color.x + color.y + color.z;
      EXPECT_GE(sum, low);
      EXPECT_LE(sum, high);
      for (double component : {color.x, color.y, color.z}) {
        EXPECT_GE(component, 0.0);
        EXPECT_LT(component, c.Cap);
        highest = std::max(highest, static_cast<int>(component));
      }
    }
    // The whole range up to the cap is used.
    EXPECT_GT(highest, c.Cap - 10) << "hour " << c.Hour;
  }
}

}  // namespace
