// The deep-field look measured on its pictures: what a viewer should see
// (dense stars of star colours, glows, dust that darkens, galaxies, a black
// sky, little clipping, variety), its determinism, and the OpenGL path that
// shows it pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "composition.h"
#include "deepfield.h"
#include "framedriver.h"
#include "localhour.h"
#include "picturemeasures.h"
#include "qlmath.h"
#include "scenesettings.h"
#include "settings.h"
#include "testsurface.h"

namespace {

// Stars and nothing else, at the default star factor.
SDeepFieldSettings Stars_Only()
{
  SDeepFieldSettings settings;
  settings.Suns = 0.0f;
  settings.Nebulae = 0.0f;
  settings.Galaxies = 0.0f;
  return settings;
}

std::vector<unsigned char> Picture(const SDeepFieldSettings& settings, unsigned int seed, int width,
                                   int height)
{
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  Seed_Random(seed);
  Compute_Deep_Field(settings, width, height, rgb.data());
  return rgb;
}

// Peaks clearly above what surrounds them: 8 steps of the byte sum.
const int STAR_CONTRAST = 24;

TEST(DeepFieldStars, AtLeastEightThousandDistinctStarsAt1080p)
{
  for (unsigned int seed : {1u, 2u, 3u}) {
    const std::vector<unsigned char> rgb = Picture(Stars_Only(), seed, 1920, 1080);
    const size_t stars = Find_Star_Peaks(rgb, 1920, 1080, STAR_CONTRAST).size();
    EXPECT_GE(stars, 8000u) << "seed " << seed;
    // The star factor still sets how many.
    SDeepFieldSettings fewer = Stars_Only();
    fewer.Stars = 0.1f;
    const std::vector<unsigned char> sparse = Picture(fewer, seed, 1920, 1080);
    EXPECT_LT(Find_Star_Peaks(sparse, 1920, 1080, STAR_CONTRAST).size(), stars / 2)
        << "seed " << seed;
  }
}

// The share of stars a viewer would call green or magenta: isolated stars
// (two side by side blend their colours) whose green lies outside red and
// blue by more than a few per cent.
double Green_Or_Magenta_Share(const std::vector<unsigned char>& rgb, int width, int height,
                              int* warm, int* cool)
{
  const std::vector<SPeak> peaks = Find_Star_Peaks(rgb, width, height, STAR_CONTRAST);
  const std::vector<SPeak> all = Find_Star_Peaks(rgb, width, height, 0);
  std::vector<int> near(static_cast<size_t>(width) * height, 0);
  for (const SPeak& p : all) {
    for (int y = std::max(0, p.Y - 4); y <= std::min(height - 1, p.Y + 4); y++) {
      for (int x = std::max(0, p.X - 4); x <= std::min(width - 1, p.X + 4); x++) {
        near[static_cast<size_t>(y) * width + x]++;
      }
    }
  }
  int judged = 0;
  int odd = 0;
  *warm = 0;
  *cool = 0;
  for (const SPeak& p : peaks) {
    const int top = std::max(p.Red, std::max(p.Green, p.Blue));
    if (top >= 250 || top < 40 || near[static_cast<size_t>(p.Y) * width + p.X] > 1) {
      continue;  // white-hot, too faint to show a colour, or beside another
    }
    judged++;
    odd += Is_Green_Or_Magenta(p.Red, p.Green, p.Blue, 4 + top / 16) ? 1 : 0;
    *warm += p.Red > p.Blue + 30 ? 1 : 0;
    *cool += p.Blue > p.Red + 30 ? 1 : 0;
  }
  return judged > 0 ? static_cast<double>(odd) / judged : 1.0;
}

// Black-body colours: warm and cool stars, never green or magenta (unlike
// the classic look's random tints, which the same measure finds); many
// faint stars for each bright one.
TEST(DeepFieldStars, StarColoursAndPowerLawBrightness)
{
  const std::vector<unsigned char> rgb = Picture(Stars_Only(), 4, 1920, 1080);
  int warm = 0;
  int cool = 0;
  EXPECT_LT(Green_Or_Magenta_Share(rgb, 1920, 1080, &warm, &cool), 0.005);
  EXPECT_GT(warm, 500);
  EXPECT_GT(cool, 300);

  const std::vector<SPeak> peaks = Find_Star_Peaks(rgb, 1920, 1080, STAR_CONTRAST);
  int bright = 0;
  int middle = 0;
  for (const SPeak& p : peaks) {
    const int top = std::max(p.Red, std::max(p.Green, p.Blue));
    bright += top >= 250 ? 1 : 0;
    middle += top >= 180 ? 1 : 0;
  }
  EXPECT_GT(bright, 50);
  EXPECT_GT(static_cast<int>(peaks.size()), 8 * bright);
  EXPECT_GT(static_cast<int>(peaks.size()), 2 * middle);

  // The classic look's stars, through the same measure.
  Restore_Scene_Settings();
  FactorNumSuns.Set_Value(0.0f);
  FactorNumNebulae.Set_Value(0.0f);
  Seed_Random(4);
  const SPicture picture = Render_Test_Frame(1920, 1080);
  const unsigned char* frame = picture.Rows.data();
  std::vector<unsigned char> classic(static_cast<size_t>(1920) * 1080 * 3);
  for (int y = 0; y < 1080; y++) {
    for (int x = 0; x < 1920; x++) {
      const unsigned char* bgr = frame + static_cast<size_t>(y) * Row_Stride(1920) + x * 3;
      unsigned char* out = classic.data() + (static_cast<size_t>(y) * 1920 + x) * 3;
      out[0] = bgr[2];
      out[1] = bgr[1];
      out[2] = bgr[0];
    }
  }
  Restore_Scene_Settings();
  EXPECT_GT(Green_Or_Magenta_Share(classic, 1920, 1080, &warm, &cool), 0.1);
}

// The width at which a star's light falls to a quarter of its peak, in
// pixels, measured along its row.
int Glow_Reach(const std::vector<unsigned char>& rgb, int width, const SPeak& p, int level)
{
  int reach = 0;
  while (p.X + reach + 1 < width && Brightness(rgb.data(), width, p.X + reach + 1, p.Y) > level) {
    reach++;
  }
  return reach;
}

TEST(DeepFieldStars, BrightStarsGlowFaintOnesStaySmall)
{
  const std::vector<unsigned char> rgb = Picture(Stars_Only(), 5, 1920, 1080);
  const std::vector<SPeak> peaks = Find_Star_Peaks(rgb, 1920, 1080, STAR_CONTRAST);
  int glowing = 0;
  int faint_checked = 0;
  int faint_small = 0;
  for (const SPeak& p : peaks) {
    const int b = p.Red + p.Green + p.Blue;
    if (b >= 3 * 250) {
      // Glowing: still above a fifth of full light several pixels out.
      glowing += Glow_Reach(rgb, 1920, p, 150) >= 4 ? 1 : 0;
    } else if (b < 3 * 100 && b > 3 * 30) {
      faint_checked++;
      faint_small += Glow_Reach(rgb, 1920, p, b / 4) <= 2 ? 1 : 0;
    }
  }
  EXPECT_GE(glowing, 10);
  EXPECT_GT(faint_checked, 1000);
  // Some faint stars sit beside others, which widens what is measured.
  EXPECT_GT(faint_small, faint_checked * 9 / 10);
}

// Dust in front: never adds light, darkens a good part of the nebulae and
// hides stars behind it.
TEST(DeepFieldNebulae, DustDarkensEmissionAndStars)
{
  SDeepFieldSettings dusty;
  dusty.Nebulae = 1.0f;
  dusty.Suns = 0.0f;
  SDeepFieldSettings clear = dusty;
  clear.DarkPatches = false;
  for (unsigned int seed : {7u, 8u}) {
    const std::vector<unsigned char> with = Picture(dusty, seed, 960, 540);
    const std::vector<unsigned char> without = Picture(clear, seed, 960, 540);
    size_t brighter = 0;
    size_t lit = 0;
    size_t darkened = 0;
    size_t stars_hidden = 0;
    for (size_t i = 0; i < with.size(); i += 3) {
      const int a = with[i] + with[i + 1] + with[i + 2];
      const int b = without[i] + without[i + 1] + without[i + 2];
      brighter += a > b ? 1 : 0;
      lit += b > 45 ? 1 : 0;
      darkened += (b > 45 && a * 2 < b) ? 1 : 0;
    }
    // Stars of the clear sky where the dust lies thick are gone or dimmed.
    size_t stars_in_dust = 0;
    for (const SPeak& p : Find_Star_Peaks(without, 960, 540, STAR_CONTRAST)) {
      const size_t i = (static_cast<size_t>(p.Y) * 960 + p.X) * 3;
      const int a = with[i] + with[i + 1] + with[i + 2];
      const int b = p.Red + p.Green + p.Blue;
      // Thick dust: the pixel below it lost half its light.
      const size_t below = i + 2 * 960 * 3;
      if (below + 2 < with.size()) {
        const int wa = with[below] + with[below + 1] + with[below + 2];
        const int wb = without[below] + without[below + 1] + without[below + 2];
        if (wb > 30 && wa * 2 < wb) {
          stars_in_dust++;
          stars_hidden += a * 3 < b * 2 ? 1 : 0;
        }
      }
    }
    EXPECT_EQ(0u, brighter) << "seed " << seed;
    EXPECT_GT(darkened, lit / 20) << "seed " << seed << ": " << darkened << " of " << lit;
    EXPECT_GT(stars_in_dust, 30u) << "seed " << seed;
    EXPECT_GT(stars_hidden, stars_in_dust / 2) << "seed " << seed;
  }
}

bool Has_Galaxy(float factor, unsigned int seed)
{
  SDeepFieldSettings settings = Stars_Only();
  settings.Stars = 0.0f;
  settings.Galaxies = factor;
  const std::vector<unsigned char> rgb = Picture(settings, seed, 480, 270);
  // Without stars, suns and nebulae only a galaxy lifts a pixel off the sky.
  return Brightness_Percentile(rgb, 480, 270, 1.0) > 60;
}

TEST(DeepFieldGalaxies, FactorSetsHowOftenAPictureHasOne)
{
  int with_default = 0;
  int with_all = 0;
  for (unsigned int seed = 1; seed <= 40; seed++) {
    EXPECT_FALSE(Has_Galaxy(0.0f, seed)) << "seed " << seed;
    with_default += Has_Galaxy(DEFAULT_GALAXY_FACTOR, seed) ? 1 : 0;
    with_all += Has_Galaxy(1.0f, seed) ? 1 : 0;
  }
  // About one picture in two at the default.
  EXPECT_GE(with_default, 12);
  EXPECT_LE(with_default, 28);
  EXPECT_GE(with_all, 34);
}

// A deep black sky, light that rolls off rather than clips.
TEST(DeepFieldExposure, DarkSkyAndLittleClipping)
{
  const SDeepFieldSettings defaults;
  for (unsigned int seed = 20; seed < 26; seed++) {
    const std::vector<unsigned char> rgb = Picture(defaults, seed, 960, 540);
    // The darkest tenth of the sky is within a few steps of black, never
    // milky grey, however much of the picture the nebulae fill.
    EXPECT_LE(Brightness_Percentile(rgb, 960, 540, 0.1), 15) << "seed " << seed;
    EXPECT_LE(Clipped_Share(rgb), 0.01) << "seed " << seed;
  }
  // Between the stars the sky itself is nearly black: a few steps of 255.
  const std::vector<unsigned char> stars = Picture(Stars_Only(), 27, 960, 540);
  EXPECT_LE(Brightness_Percentile(stars, 960, 540, 0.5), 15);
  SDeepFieldSettings everything;
  everything.Stars = everything.Suns = everything.Nebulae = everything.Galaxies = 1.0f;
  const std::vector<unsigned char> full = Picture(everything, 30, 960, 540);
  EXPECT_LE(Clipped_Share(full), 0.05);
}

// A picture in 16 x 9 blocks of mean red, green and blue: what the
// composition and palette look like from across the room.
std::vector<double> Thumbnail(const std::vector<unsigned char>& rgb, int width, int height)
{
  std::vector<double> blocks(16 * 9 * 3, 0.0);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      const int block = (y * 9 / height) * 16 + x * 16 / width;
      for (int c = 0; c < 3; c++) {
        blocks[block * 3 + c] += rgb[(static_cast<size_t>(y) * width + x) * 3 + c];
      }
    }
  }
  const double per_block = static_cast<double>(width / 16) * (height / 9);
  for (double& v : blocks) {
    v /= per_block;
  }
  return blocks;
}

// A run of neighbouring seeds, as --count renders them: every two pictures
// differ in composition, and the brightest parts come in several hues.
TEST(DeepFieldVariety, SeedsGiveDifferentPictures)
{
  const SDeepFieldSettings defaults;
  std::vector<std::vector<double>> thumbnails;
  std::set<int> hues;
  for (unsigned int seed = 40; seed < 52; seed++) {
    thumbnails.push_back(Thumbnail(Picture(defaults, seed, 320, 180), 320, 180));
    const std::vector<double>& t = thumbnails.back();
    // The most colourful block names the picture's hue: red, green or blue ahead.
    double best = -1.0;
    int hue = 0;
    for (int b = 0; b < 16 * 9; b++) {
      const double top = std::max(t[b * 3], std::max(t[b * 3 + 1], t[b * 3 + 2]));
      const double low = std::min(t[b * 3], std::min(t[b * 3 + 1], t[b * 3 + 2]));
      if (top - low > best) {
        best = top - low;
        hue =
            t[b * 3] == top ? (t[b * 3 + 2] > t[b * 3 + 1] ? 0 : 1) : (t[b * 3 + 1] == top ? 2 : 3);
      }
    }
    hues.insert(hue);
  }
  for (size_t i = 0; i < thumbnails.size(); i++) {
    for (size_t j = i + 1; j < thumbnails.size(); j++) {
      double difference = 0.0;
      for (size_t v = 0; v < thumbnails[i].size(); v++) {
        difference += std::fabs(thumbnails[i][v] - thumbnails[j][v]);
      }
      EXPECT_GT(difference / thumbnails[i].size(), 4.0) << "seeds " << 40 + i << " and " << 40 + j;
    }
  }
  EXPECT_GE(hues.size(), 3u);
}

// The hue in degrees of a picture's colour as a viewer takes it in: the mean of
// its blocks, each weighed by how colourful it is.
double Picture_Hue(const std::vector<double>& thumbnail)
{
  double mean[3] = {0.0, 0.0, 0.0};
  double weights = 0.0;
  for (size_t b = 0; b + 2 < thumbnail.size(); b += 3) {
    const double top = std::max(thumbnail[b], std::max(thumbnail[b + 1], thumbnail[b + 2]));
    const double low = std::min(thumbnail[b], std::min(thumbnail[b + 1], thumbnail[b + 2]));
    for (int c = 0; c < 3; c++) {
      mean[c] += (top - low) * thumbnail[b + c];
    }
    weights += top - low;
  }
  const double r = mean[0] / weights;
  const double g = mean[1] / weights;
  const double b = mean[2] / weights;
  const double top = std::max(r, std::max(g, b));
  const double span = top - std::min(r, std::min(g, b));
  double hue = top == r   ? std::fmod((g - b) / span, 6.0)
               : top == g ? (b - r) / span + 2.0
                          : (r - g) / span + 4.0;
  hue *= 60.0;
  return hue < 0.0 ? hue + 360.0 : hue;
}

// Emission nebulae glow red, but the sky's pictures are not all red: oxygen
// teal, reflection blue and the gold of narrow-band maps lead some of them.
TEST(DeepFieldVariety, NebulaeComeInTheSkysColours)
{
  const SDeepFieldSettings defaults;
  int red = 0;
  int gold = 0;
  int blue = 0;
  const int count = 24;
  for (unsigned int seed = 60; seed < 60 + count; seed++) {
    const double hue = Picture_Hue(Thumbnail(Picture(defaults, seed, 320, 180), 320, 180));
    red += hue >= 310.0 || hue < 20.0 ? 1 : 0;
    gold += hue >= 20.0 && hue < 70.0 ? 1 : 0;
    blue += hue >= 150.0 && hue < 260.0 ? 1 : 0;
  }
  const std::string seen = "red " + std::to_string(red) + ", gold " + std::to_string(gold) +
                           ", blue " + std::to_string(blue) + " of " + std::to_string(count);
  EXPECT_LE(red, count * 3 / 4) << seen;
  EXPECT_GE(gold, 2) << seen;
  EXPECT_GE(blue, 3) << seen;
}

TEST(DeepFieldDeterminism, SameSeedSameBytesAndSequenceAfterwards)
{
  const SDeepFieldSettings defaults;
  const std::vector<unsigned char> first = Picture(defaults, 99, 800, 600);
  const int next_first = Random_Draw();
  const std::vector<unsigned char> second = Picture(defaults, 99, 800, 600);
  const int next_second = Random_Draw();
  EXPECT_TRUE(first == second);
  EXPECT_EQ(next_first, next_second);
  EXPECT_FALSE(first == Picture(defaults, 100, 800, 600));
}

class DeepFieldSettings : public ::testing::Test {
protected:
  void TearDown() override
  {
    Fix_Local_Hour(-1);
    Restore_Scene_Settings();
  }
};

// Stored values outside what the look knows fall back to safe ones.
TEST_F(DeepFieldSettings, UnknownStyleIsClassicBadGalaxyFactorIsTheDefault)
{
  const struct {
    int Stored;
    int Style;
  } styles[] = {{0, SCENE_STYLE_CLASSIC},  {1, SCENE_STYLE_DEEP_FIELD}, {7, SCENE_STYLE_CLASSIC},
                {-1, SCENE_STYLE_CLASSIC}, {2, SCENE_STYLE_TELESCOPE},  {3, SCENE_STYLE_CLASSIC}};
  for (const auto& s : styles) {
    SceneStyle.Set_Value(s.Stored);
    EXPECT_EQ(s.Style, Scene_Style()) << s.Stored;
  }
  const struct {
    float Stored;
    float Used;
  } factors[] = {{0.0f, 0.0f},
                 {1.0f, 1.0f},
                 {0.5f, 0.5f},
                 {-1.0f, DEFAULT_GALAXY_FACTOR},
                 {2.0f, DEFAULT_GALAXY_FACTOR},
                 {std::numeric_limits<float>::quiet_NaN(), DEFAULT_GALAXY_FACTOR},
                 {std::numeric_limits<float>::infinity(), DEFAULT_GALAXY_FACTOR}};
  for (const auto& f : factors) {
    FactorNumGalaxies.Set_Value(f.Stored);
    EXPECT_EQ(f.Used, Galaxy_Factor()) << f.Stored;
  }
}

// The frame driver draws the computed picture through OpenGL texture tiles
// byte for byte (blue, green, red rows with their fill bytes), at sizes that
// need several tiles, cut tiles and none larger than the picture.
TEST_F(DeepFieldSettings, FrameDriverShowsTheComputedPictureExactly)
{
  const struct {
    int Width;
    int Height;
  } sizes[] = {{1, 1}, {16, 9000}, {1366, 768}, {2049, 1025}};
  for (const auto& size : sizes) {
    Restore_Scene_Settings();
    SceneStyle.Set_Value(SCENE_STYLE_DEEP_FIELD);
    Fix_Local_Hour(12);
    SDeepFieldSettings settings = Stored_Deep_Field_Settings();
    const std::vector<unsigned char> rgb = Picture(settings, 5, size.Width, size.Height);
    const int next_draw = Random_Draw();

    Seed_Random(5);
    const SPicture picture = Render_Test_Frame(size.Width, size.Height);
    const unsigned char* frame = picture.Rows.data();
    EXPECT_EQ(next_draw, Random_Draw());
    const int stride = Row_Stride(size.Width);
    int worst = 0;
    for (int y = 0; y < size.Height; y++) {
      for (int x = 0; x < size.Width; x++) {
        const unsigned char* shown = frame + static_cast<size_t>(y) * stride + x * 3;
        const unsigned char* made = rgb.data() + (static_cast<size_t>(y) * size.Width + x) * 3;
        for (int c = 0; c < 3; c++) {
          worst = std::max(worst, std::abs(shown[2 - c] - made[c]));
        }
      }
    }
    EXPECT_EQ(0, worst) << size.Width << "x" << size.Height;
  }
}

}  // namespace
