/*
 * Checks, with tables of cases, how a density factor becomes a number of suns, stars and nebulae,
 * and how a packed colour value becomes a vector.
 */
#include <gtest/gtest.h>

#include <limits>

#include "composition.h"

namespace {

struct SCountCase {
  float Factor;
  int Suns;
  int Stars;
  int Nebulae;
};

TEST(Composition, TargetCountsRoundTruncateAndClamp)
{
  // Full counts are 200, 20000 and 20. Suns and stars round: 0.003 x 200 = 0.6 gives 1. Nebulae
  // truncate: 0.35f lies just below 0.35, so 20 times it is about 6.9999999 and gives 6; a product
  // rounded to float would give 7. Huge factors must be limited before the conversion to int,
  // which is undefined out of range, and NaN must end as 0.
  const SCountCase cases[] = {{0.0f, 0, 0, 0},
                              {0.002f, 0, 40, 0},
                              {0.003f, 1, 60, 0},
                              {0.049f, 10, 980, 0},
                              {0.15f, 30, 3000, 3},
                              {0.22f, 44, 4400, 4},
                              {0.35f, 70, 7000, 6},
                              {1.0f, 200, 20000, 20},
                              {1.5f, 200, 20000, 20},
                              {-0.5f, 0, 0, 0},
                              {1e30f, 200, 20000, 20},
                              {-1e30f, 0, 0, 0},
                              {std::numeric_limits<float>::infinity(), 200, 20000, 20},
                              {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0}};
  for (const SCountCase& c : cases) {
    EXPECT_EQ(c.Suns, Sun_Target_Count(c.Factor)) << c.Factor;
    EXPECT_EQ(c.Stars, Star_Target_Count(c.Factor)) << c.Factor;
    EXPECT_EQ(c.Nebulae, Nebula_Target_Count(c.Factor)) << c.Factor;
  }
}

struct SColorCase {
  int Reference;
  double Red, Green, Blue;
};

TEST(Composition, ColorReferenceIsRedInTheLowByte)
{
  // 0x00123456 has red 0x56, green 0x34 and blue 0x12; the top byte, 0x7F in the last case, has no
  // effect.
  const SColorCase cases[] = {{0x00FF0000, 0, 0, 255},
                              {0x000000FF, 255, 0, 0},
                              {0x00660000, 0, 0, 102},
                              {0x00123456, 0x56, 0x34, 0x12},
                              {0x7F00FF00, 0, 255, 0}};
  for (const SColorCase& c : cases) {
    const CVector4 nebula = Color_From_Reference(c.Reference, 255.0, 255.0);
    EXPECT_EQ(c.Red, nebula.x) << std::hex << c.Reference;
    EXPECT_EQ(c.Green, nebula.y) << std::hex << c.Reference;
    EXPECT_EQ(c.Blue, nebula.z) << std::hex << c.Reference;
    EXPECT_EQ(255.0, nebula.w);
    const CVector4 sun = Color_From_Reference(c.Reference, 1.0, 1.0);
    EXPECT_EQ(c.Red / 255, sun.x);
    EXPECT_EQ(c.Blue / 255, sun.z);
    EXPECT_EQ(1.0, sun.w);
  }
}

}  // namespace
