// The size a render falls back to when the screen's picture would not fit the
// memory a process can give it.
#include <gtest/gtest.h>

#include <cmath>

#include "rendersize.h"

namespace {

struct SFitCase {
  const char* Name;
  int Width;
  int Height;
  double MaxPixels;
  int ExpectedWidth;
  int ExpectedHeight;
};

TEST(RenderSize, FitsTheBudgetWithTheSameAspect)
{
  const SFitCase cases[] = {
      {"fits as it is", 1920, 1080, 1920.0 * 1080, 1920, 1080},
      {"8K into a full-HD budget", 7680, 4320, 1920.0 * 1080, 1920, 1080},
      {"square giant", 16384, 16384, 8192.0 * 8192, 8192, 8192},
      {"one pixel short", 1920, 1080, 1920.0 * 1080 - 1, 1919, 1079},
      {"odd width", 1366, 768, 500000, 943, 530},
      {"portrait", 1080, 1920, 1920.0 * 1080 / 4, 540, 960},
      {"one row", 16384, 1, 100, 100, 1},
      {"one column", 1, 16384, 100, 1, 100},
      {"no budget at all", 3840, 2160, 0, 1, 1},
  };
  for (const SFitCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const SRenderSize fitted = Fit_Render_Size(c.Width, c.Height, c.MaxPixels);
    EXPECT_EQ(c.ExpectedWidth, fitted.Width);
    EXPECT_EQ(c.ExpectedHeight, fitted.Height);
  }
}

// A size within the budget stays; every reduced size is the largest of its
// aspect ratio within the budget: one pixel more on the longer side would not
// fit, and the shorter side is within half a pixel of the exact ratio.
TEST(RenderSize, ReducedSizesAreTheLargestThatFit)
{
  const int sizes[][2] = {{1366, 768},  {2560, 1080}, {3440, 1440},   {7680, 4320},
                          {5120, 2880}, {1200, 1920}, {16384, 16384}, {12345, 678}};
  const double budgets[] = {1e6, 3.3e6, 2e7};
  for (const auto& size : sizes) {
    for (double budget : budgets) {
      const int width = size[0], height = size[1];
      SCOPED_TRACE(::testing::Message() << width << "x" << height << " in " << budget);
      const SRenderSize fitted = Fit_Render_Size(width, height, budget);
      if (static_cast<double>(width) * height <= budget) {
        EXPECT_EQ(width, fitted.Width);
        EXPECT_EQ(height, fitted.Height);
        continue;
      }
      ASSERT_LE(static_cast<double>(fitted.Width) * fitted.Height, budget);
      ASSERT_LE(fitted.Width, width);
      ASSERT_LE(fitted.Height, height);
      const bool wide = width >= height;
      const double ratio =
          wide ? static_cast<double>(height) / width : static_cast<double>(width) / height;
      const int fitted_long = wide ? fitted.Width : fitted.Height;
      const int fitted_short = wide ? fitted.Height : fitted.Width;
      EXPECT_LE(std::fabs(fitted_short - fitted_long * ratio), 0.5);
      const int next_long = fitted_long + 1;
      const double next_short = std::floor(next_long * ratio + 0.5);
      EXPECT_GT(next_long * next_short, budget);
    }
  }
}

TEST(RenderSize, BudgetInPixels)
{
  EXPECT_EQ(1.0, Max_Render_Pixels(0));
  EXPECT_EQ(1.0, Max_Render_Pixels(RENDER_FIXED_BYTES));
  EXPECT_EQ(1000.0, Max_Render_Pixels(RENDER_FIXED_BYTES + 1000 * RENDER_BYTES_PER_PIXEL));
  // Half of a 2 GB process holds at least a 4K screen; of a 4 GB one, 8K.
  EXPECT_GE(Max_Render_Pixels(1024.0 * 1024 * 1024), 3840.0 * 2160);
  EXPECT_GE(Max_Render_Pixels(2048.0 * 1024 * 1024), 7680.0 * 4320);
}

}  // namespace
