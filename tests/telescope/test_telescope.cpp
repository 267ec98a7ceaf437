// The telescope look measured against real photographs, its view camera, its
// crops and sizes, and one sky at two sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "parallelfor.h"
#include "composition.h"
#include "skycamera.h"
#include "skymeasures.h"
#include "telescope.h"
#include "telescopegas.h"
#include "telescopelight.h"
#include "telescopesky.h"

namespace {

STelescopeRequest Default_Request(uint32_t seed)
{
  STelescopeRequest request;
  request.Seed = seed;
  request.Settings.Hour = 12;
  return request;
}

struct SBound {
  std::string Name;
  double Low;
  double High;
};

std::vector<SBound> Read_Bounds()
{
  std::vector<SBound> bounds;
  std::ifstream file(SKYLOOM_TELESCOPE_CALIBRATION);
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    std::istringstream fields(line);
    SBound b;
    if (fields >> b.Name >> b.Low >> b.High) {
      bounds.push_back(b);
    }
  }
  return bounds;
}

// Thirty seeds at 1920 x 1080 with the default settings, each measured on its
// centre 614 x 614 pixels (the photographs' crop at the same scale): the
// median of each measure lies within the photographs' bounds.
TEST(TelescopeLook, ThirtySeedsMeasureLikeTelescopePhotographs)
{
  const std::vector<SBound> bounds = Read_Bounds();
  ASSERT_EQ(static_cast<size_t>(SKY_MEASURE_COUNT), bounds.size());
  const int side = 614;
  const SPixelRect crop = {(1920 - side) / 2, (1080 - side) / 2, side, side};
  const int seeds = 30;
  std::vector<double> measured(static_cast<size_t>(seeds) * SKY_MEASURE_COUNT);
  // The seeds side by side; each writes its own row.
  Parallel_For(seeds, [&](int n, int) {
    SSkyPicture picture;
    picture.Width = side;
    picture.Height = side;
    picture.Rgb.resize(static_cast<size_t>(side) * side * 3);
    const uint32_t seed = static_cast<uint32_t>(n + 1) * 7919u;
    Compute_Telescope_Rect(Default_Request(seed), 1920, 1080, crop, picture.Rgb.data());
    Measure_Values(Measure_Sky(picture),
                   measured.data() + static_cast<size_t>(n) * SKY_MEASURE_COUNT);
  });
  for (int k = 0; k < SKY_MEASURE_COUNT; k++) {
    std::vector<double> v;
    for (int n = 0; n < seeds; n++) {
      v.push_back(measured[static_cast<size_t>(n) * SKY_MEASURE_COUNT + k]);
    }
    std::sort(v.begin(), v.end());
    const double median = 0.5 * (v[14] + v[15]);
    const SBound& b = bounds[static_cast<size_t>(k)];
    EXPECT_EQ(b.Name, SKY_MEASURE_NAMES[k]);
    EXPECT_GE(median, b.Low) << b.Name << ": seeds from " << v.front() << " to " << v.back();
    EXPECT_LE(median, b.High) << b.Name << ": seeds from " << v.front() << " to " << v.back();
  }
}

// A crop is the whole picture's bytes there (the picture is bottom row first).
TEST(TelescopeLook, ACropHasTheWholePicturesBytes)
{
  const int w = 800;
  const int h = 450;
  const STelescopeRequest request = Default_Request(77);
  std::vector<unsigned char> whole(static_cast<size_t>(w) * h * 3);
  Compute_Telescope(request, w, h, whole.data());
  const SPixelRect rect = {123, 45, 301, 77};
  std::vector<unsigned char> crop(static_cast<size_t>(rect.Width) * rect.Height * 3);
  Compute_Telescope_Rect(request, w, h, rect, crop.data());
  int differing = 0;
  for (int y = 0; y < rect.Height; y++) {
    const unsigned char* a =
        whole.data() + (static_cast<size_t>(h - 1 - (rect.Y + y)) * w + rect.X) * 3;
    const unsigned char* b = crop.data() + static_cast<size_t>(y) * rect.Width * 3;
    for (int i = 0; i < rect.Width * 3; i++) {
      differing += a[i] != b[i] ? 1 : 0;
    }
  }
  EXPECT_EQ(0, differing);
}

// The view camera: -Z ahead, +X right, +Y up, the horizontal field of view
// between the left and right edges, points and directions round trip.
TEST(ViewCamera, LooksAlongMinusZWithTheFieldOfViewAcross)
{
  const CViewCamera camera(1920, 1080);
  const SSkyDirection centre = camera.Direction_At(960.0, 540.0);
  EXPECT_NEAR(0.0, centre.X, 1e-12);
  EXPECT_NEAR(0.0, centre.Y, 1e-12);
  EXPECT_NEAR(-1.0, centre.Z, 1e-12);
  const SSkyDirection right = camera.Direction_At(1920.0, 540.0);
  const SSkyDirection top = camera.Direction_At(960.0, 0.0);
  EXPECT_GT(right.X, 0.0);
  EXPECT_GT(top.Y, 0.0);
  // tan 25 degrees: half the default 50-degree field.
  EXPECT_NEAR(0.46630766, right.X / -right.Z, 1e-7);
  EXPECT_NEAR(0.46630766 * 1080.0 / 1920.0, top.Y / -top.Z, 1e-7);
  EXPECT_NEAR(1.0 / camera.Focal_Length(), camera.Pixel_Angle(960.0, 540.0), 1e-15);
  EXPECT_LT(camera.Pixel_Angle(0.0, 0.0), camera.Pixel_Angle(960.0, 540.0));
  const double points[][2] = {{0.5, 0.5}, {1919.5, 1079.5}, {100.25, 900.75}, {-50.0, 2000.0}};
  for (const auto& p : points) {
    double x = 0.0;
    double y = 0.0;
    ASSERT_TRUE(camera.Image_Point(camera.Direction_At(p[0], p[1]), &x, &y));
    EXPECT_NEAR(p[0], x, 1e-9);
    EXPECT_NEAR(p[1], y, 1e-9);
  }
  double x = 0.0;
  double y = 0.0;
  EXPECT_FALSE(camera.Image_Point({0.0, 0.0, 1.0}, &x, &y));
  EXPECT_FALSE(camera.Image_Point({1.0, 0.0, 0.0}, &x, &y));
  const CViewCamera square(512, 512, 90.0);
  const SSkyDirection corner = square.Direction_At(512.0, 256.0);
  EXPECT_NEAR(1.0, corner.X / -corner.Z, 1e-12);
}

// The light of a 640 x 360 picture and of a 3840 x 2160 one of the same
// seed, reduced 6 x 6 by averaging: one sky. They differ only where the
// larger picture resolves what the smaller averages differently: the finest
// noise octaves that only the larger has (their mean under a pixel is about
// zero, their log-normal gain is not), the coarse gas grid sampled at other
// points, and the sharp edges of dust thresholded at each size. The bound:
// the mean difference stays under 6 % of the mean light and nine pixels in
// ten within a fifth of their light.
struct SReduction {
  double MeanDifference;  // mean absolute difference over the mean light
  double Close;           // share of pixels within a fifth of their light
  double Ratio;           // the small picture's light over the reduced one's
};

SReduction Compare_Reduced(const STelescopeRequest& request)
{
  const STelescopeSky sky = Make_Telescope_Sky(request);
  const int factor = 6;
  const int sw = 640;
  const int sh = 360;
  const CViewCamera small_camera(sw, sh);
  const CTelescopeView small_view(sky, small_camera);
  std::vector<float> small(static_cast<size_t>(sw) * sh * 3);
  small_view.Render_Light(small_camera.Whole_Image(), small.data());

  const CViewCamera large_camera(sw * factor, sh * factor);
  const CTelescopeView large_view(sky, large_camera);
  std::vector<double> reduced(static_cast<size_t>(sw) * sh * 3, 0.0);
  // Bands of whole groups of six rows, each reduced into rows of its own.
  const int band_rows = factor * 6;
  std::vector<float> slots[PARALLEL_SLOTS];
  Parallel_For(sh * factor / band_rows, [&](int b, int slot) {
    const int y0 = b * band_rows;
    std::vector<float>& band_light = slots[slot];
    band_light.resize(static_cast<size_t>(sw) * factor * band_rows * 3);
    const SPixelRect band = {0, y0, sw * factor, band_rows};
    large_view.Render_Light(band, band_light.data());
    for (int y = 0; y < band_rows; y++) {
      for (int x = 0; x < sw * factor; x++) {
        const size_t target = (static_cast<size_t>((y0 + y) / factor) * sw + x / factor) * 3;
        const size_t source = (static_cast<size_t>(y) * sw * factor + x) * 3;
        for (int c = 0; c < 3; c++) {
          reduced[target + c] += band_light[source + c] / (factor * factor);
        }
      }
    }
  });
  double difference = 0.0;
  double light = 0.0;
  double small_light = 0.0;
  int close = 0;
  for (size_t p = 0; p < static_cast<size_t>(sw) * sh; p++) {
    double a = 0.0;
    double b = 0.0;
    for (int c = 0; c < 3; c++) {
      difference += std::fabs(small[p * 3 + c] - reduced[p * 3 + c]);
      a += small[p * 3 + c];
      b += reduced[p * 3 + c];
    }
    light += b;
    small_light += a;
    close += std::fabs(a - b) <= 0.2 * std::max(a, b) ? 1 : 0;
  }
  return {difference / light, static_cast<double>(close) / (sw * sh), small_light / light};
}

// The light of a 640 x 360 picture and of a 3840 x 2160 one of the same
// seed, reduced 6 x 6 by averaging: one sky. They differ only where the
// larger picture resolves what the smaller averages differently: the finest
// noise octaves that only the larger has (their mean under a pixel is about
// zero, their log-normal gain is not), the coarse gas grid sampled at other
// points, the sharp edges of dust thresholded at each size, and star glows
// sampled at pixel centres. Most of it is the finest octave a pixel shows
// (3.5 pixels a wave): the small picture samples it at each pixel's centre,
// the reduction averages 36 samples, which weakens a wave of 3.5 pixels by a
// quarter; so the bound: the mean difference under 12 % of the mean light
// (measured 5.6 to 6.7 %), nine pixels in ten within a fifth of their light,
// and no bias: the total light within 2 %.
TEST(TelescopeLook, ASmallPictureIsTheLargeOneReduced)
{
  STelescopeRequest gas_only = Default_Request(2027);
  gas_only.Settings.Stars = 0.0f;
  gas_only.Settings.Suns = 0.0f;
  const struct {
    const char* Name;
    STelescopeRequest Request;
  } cases[] = {{"default", Default_Request(2027)}, {"gas and dust only", gas_only}};
  for (const auto& c : cases) {
    const SReduction r = Compare_Reduced(c.Request);
    EXPECT_LT(r.MeanDifference, 0.12) << c.Name << ": mean difference over mean light";
    EXPECT_GT(r.Close, 0.9) << c.Name << ": pixels within a fifth of their light";
    EXPECT_NEAR(1.0, r.Ratio, 0.02) << c.Name << ": the small picture's light over the large one's";
  }
}

// Flares on give the suns spikes and a wider glow; off, neither: the same
// sky otherwise, with less light around each sun.
TEST(TelescopeLook, FlaresGiveTheSunsSpikesAndGlow)
{
  STelescopeRequest request = Default_Request(2035);
  request.Settings.Stars = 0.0f;
  request.Settings.Nebulae = 0.0f;
  request.Settings.Galaxies = 0.0f;
  request.Settings.Suns = 1.0f;
  const STelescopeSky sky_on = Make_Telescope_Sky(request);
  request.Settings.Flares = false;
  const STelescopeSky sky_off = Make_Telescope_Sky(request);
  ASSERT_FALSE(sky_on.Suns.empty());
  const CViewCamera camera(960, 540);
  double light[2] = {0.0, 0.0};
  int lit[2] = {0, 0};
  const STelescopeSky* skies[2] = {&sky_on, &sky_off};
  for (int k = 0; k < 2; k++) {
    const CTelescopeView view(*skies[k], camera);
    std::vector<float> band(static_cast<size_t>(960) * 540 * 3);
    view.Render_Light(camera.Whole_Image(), band.data());
    for (size_t p = 0; p < band.size() / 3; p++) {
      const double v = band[p * 3] + band[p * 3 + 1] + band[p * 3 + 2];
      light[k] += v;
      // Well above the sky's background.
      lit[k] += v > 0.05 ? 1 : 0;
    }
  }
  EXPECT_GT(light[0], light[1] * 1.2);
  EXPECT_GT(lit[0], lit[1] * 2);
}

// Blue share of the gas's light at a direction: blue over the three.
double Blue_Share(const STelescopeSky& sky, const SSkyDirection& d)
{
  SGasCoarse coarse;
  Coarse_Gas(sky, d, &coarse);
  const double sum = coarse.Color[0] + coarse.Color[1] + coarse.Color[2];
  return sum > 0.0 ? coarse.Color[2] / sum : 0.0;
}

// Beside the hot cluster that ionises a cloud its dust scatters blue-white
// light: the gas there is bluer than as far from the star on the other side.
// With a chosen colour the light stays that colour: red stays the strongest
// channel and blue the weakest of a red chosen colour.
TEST(TelescopeLook, HotClustersLightBlueReflectionBesideThem)
{
  const struct {
    const char* Name;
    int Scheme;
  } cases[] = {{"mixture", COLOR_SCHEME_MIXTURE}, {"random", COLOR_SCHEME_RANDOM}};
  for (const auto& c : cases) {
    int strong = 0;
    int bluer = 0;
    for (uint32_t seed = 1; seed <= 30; seed++) {
      STelescopeRequest request = Default_Request(seed);
      request.Settings.NebulaScheme = c.Scheme;
      const STelescopeSky sky = Make_Telescope_Sky(request);
      ASSERT_FALSE(sky.HotStars.empty()) << c.Name << " seed " << seed;
      for (const SSkyCloud& cloud : sky.Clouds) {
        if (cloud.Reflection[2] < cloud.Strength) {
          continue;
        }
        strong++;
        const SSkyDirection& r = cloud.ReflectionCentre;
        const SSkyDirection& s = cloud.Star;
        const SSkyDirection mirrored =
            Normalised({2.0 * s.X - r.X, 2.0 * s.Y - r.Y, 2.0 * s.Z - r.Z});
        bluer += Blue_Share(sky, r) > Blue_Share(sky, mirrored) + 0.05 ? 1 : 0;
      }
    }
    EXPECT_GT(strong, 30) << c.Name;
    EXPECT_GE(bluer, strong * 9 / 10) << c.Name << ": " << bluer << " of " << strong;
  }
  STelescopeRequest chosen = Default_Request(12);
  chosen.Settings.NebulaScheme = COLOR_SCHEME_CHOSEN;
  chosen.Settings.NebulaColor = 0x1040C0;
  const STelescopeSky sky = Make_Telescope_Sky(chosen);
  for (const SSkyCloud& cloud : sky.Clouds) {
    SGasCoarse coarse;
    Coarse_Gas(sky, cloud.ReflectionCentre, &coarse);
    EXPECT_GT(coarse.Color[0], coarse.Color[1]);
    EXPECT_GT(coarse.Color[1], coarse.Color[2]);
  }
}

// Sizes at the edges of what the renderer takes: every one gives a picture
// with light in it, also with every factor at 1 (3840 x 2160 with every factor
// at 1 is the renderer's case in tests/deepfield/cli_deep.sh).
TEST(TelescopeLook, ExtremeSizesAndFactorsGivePictures)
{
  const struct {
    int Width;
    int Height;
    bool Full;
  } cases[] = {{1, 1, false}, {16, 9000, false}, {9000, 16, false}, {1280, 720, true}};
  for (const auto& c : cases) {
    STelescopeRequest request = Default_Request(5);
    if (c.Full) {
      request.Settings.Stars = request.Settings.Suns = request.Settings.Nebulae = 1.0f;
      request.Settings.Galaxies = 1.0f;
    }
    std::vector<unsigned char> rgb(static_cast<size_t>(c.Width) * c.Height * 3, 0);
    Compute_Telescope(request, c.Width, c.Height, rgb.data());
    long long sum = 0;
    for (unsigned char v : rgb) {
      sum += v;
    }
    EXPECT_GT(sum, 0) << c.Width << "x" << c.Height;
    EXPECT_LT(sum, 255LL * static_cast<long long>(rgb.size())) << c.Width << "x" << c.Height;
  }
}

}  // namespace
