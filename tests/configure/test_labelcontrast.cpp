/*
 * Checks the contrast calculation for label colours: first the ratio at its limits, then the
 * readable-or-not decision built for text on a page. The table pairs each text colour with a light
 * or dark page.
 */
#include <gtest/gtest.h>

#include "labelcontrast.h"

namespace {

// Colour references 0x00BBGGRR.
const uint32_t BLACK = 0x000000;
// Red is the low byte, so 0x0000FF is red and 0xFF0000 is blue.
const uint32_t WHITE = 0xFFFFFF;
const uint32_t LIGHT_PAGE = 0xF0F0F0;      // the classic and Wine button face
const uint32_t DARK_PAGE = 0x202020;       // a dark theme's page
const uint32_t DEFAULT_NEBULA = 0x660000;  // dark blue (0, 0, 102)

TEST(LabelContrast, ExtremesAndSymmetry)
{
  // Black against white is the largest ratio: (1 + 0.05) / (0 + 0.05) = 21. Swapping the two
  // colours must not change it, and equal colours give 1.
  EXPECT_NEAR(Contrast_Ratio(BLACK, WHITE), 21.0, 1e-9);
  EXPECT_NEAR(Contrast_Ratio(WHITE, BLACK), 21.0, 1e-9);
  EXPECT_NEAR(Contrast_Ratio(LIGHT_PAGE, LIGHT_PAGE), 1.0, 1e-12);
  // Green weighs most, blue least: the channels are not mixed up.
  EXPECT_GT(Contrast_Ratio(0x00FF00, BLACK), Contrast_Ratio(0x0000FF, BLACK));
  EXPECT_GT(Contrast_Ratio(0x0000FF, BLACK), Contrast_Ratio(0xFF0000, BLACK));
}

// One text and page pair with the expected decision; What only names the case in a failure
// message.
struct SCase {
  const char* What;
  uint32_t Text;
  uint32_t Background;
  bool Readable;
};

TEST(LabelContrast, WhichLabelsNeedTheSwatch)
{
  // Black and the nebula colour pass on the light page and fail on the dark one, so the decision
  // must depend on the pair and not on the text colour alone.
  const SCase cases[] = {
      {"default white sun colour on the light page", WHITE, LIGHT_PAGE, false},
      {"white on a white themed page", WHITE, WHITE, false},
      {"black on the light page", BLACK, LIGHT_PAGE, true},
      {"the page colour itself", LIGHT_PAGE, LIGHT_PAGE, false},
      {"default nebula colour on the light page", DEFAULT_NEBULA, LIGHT_PAGE, true},
      {"yellow on the light page", 0x00FFFF, LIGHT_PAGE, false},
      {"pure red on the light page", 0x0000FF, LIGHT_PAGE, true},
      {"white on a dark page", WHITE, DARK_PAGE, true},
      {"black on a dark page", BLACK, DARK_PAGE, false},
      {"the dark page colour itself", DARK_PAGE, DARK_PAGE, false},
      {"default nebula colour on a dark page", DEFAULT_NEBULA, DARK_PAGE, false},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(Is_Readable_On(c.Text, c.Background), c.Readable)
        << c.What << ": ratio " << Contrast_Ratio(c.Text, c.Background);
  }
}

}  // namespace
