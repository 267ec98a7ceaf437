#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sliderscale.h"

// Stored factors show at truncated positions: the defaults are not exact in single precision.
TEST(SliderScale, FactorToPosition)
{
  const struct {
    float factor;
    int position;
  } cases[] = {
      {0.15f, 150},  // 0.150000006
      {0.35f, 349},  // 0.349999994
      {0.22f, 219},  // 0.219999999
      {0.0f, 0},
      {1.0f, 1000},
      {0.001f, 1},
      {0.999f, 999},
      // Hand-edited registry values stay on the scale.
      {1.5f, 1000},
      {-0.25f, 0},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), 1000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Factor_To_Slider_Position(c.factor), c.position) << "factor " << c.factor;
  }
}

TEST(SliderScale, PositionToFactorIsNearestFloat)
{
  EXPECT_EQ(Slider_Position_To_Factor(350), 0.35f);
  EXPECT_EQ(Slider_Position_To_Factor(150), 0.15f);
  EXPECT_EQ(Slider_Position_To_Factor(0), 0.0f);
  EXPECT_EQ(Slider_Position_To_Factor(1000), 1.0f);
  // A position read back and stored again moves no further than one step.
  for (int p = 0; p <= SLIDER_RANGE; p++) {
    int shown = Factor_To_Slider_Position(Slider_Position_To_Factor(p));
    EXPECT_TRUE(shown == p || shown == p - 1) << p;
  }
}
