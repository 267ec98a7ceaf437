/*
 * Holds the texture generator to figures the tests work out themselves: texel bytes, coverage,
 * dark patches and the number of random draws used. Whole generations go through Generate_Seeded,
 * which seeds the generator, runs it and returns the bytes, the coverage and the next draw; the
 * field behind them stays readable in CTextureProbe::Array until another generation overwrites it.
 * Other tests fill that array or a byte buffer by hand and call the quantising or the patch step
 * alone. Generate_Seeded and Draw_After both reseed the one shared generator, so a test that needs
 * a certain position in the draws has to seed again after using them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "textureprobe.h"

namespace {

// Scales a draw to the unit interval: 0 gives 0, 32767 gives 1 up to rounding.
const double RECIPROCAL_32767 = 3.051850947599719e-05;

// One generation at resolution n; the generator is seeded first.
struct CTexture {
  std::vector<unsigned char> Bytes;
  // In percent, as Generate returns it.
  double Coverage;
  // The draw right after the generation; equal values here mean that equally many draws were
  // consumed.
  int NextDraw;
};

// Seeding comes directly before Generate and the extra draw directly after it, so NextDraw depends
// only on the seed and on how many draws Generate took. The resolution has to match the n passed
// as width and height.
CTexture Generate_Seeded(unsigned int seed, int n, double cloud_fraction, double smoothness,
                         bool dark_patches)
{
  CProceduralTexture::Set_Resolution(n);
  Seed_Random(seed);
  CTexture texture;
  // A texel that Generate fails to write keeps 0xCD and shows up as a wrong byte, where a zero
  // fill could pass for a transparent one.
  texture.Bytes.assign(static_cast<size_t>(n) * n, 0xCD);
  texture.Coverage = CProceduralTexture::Generate(texture.Bytes.data(), n, n, cloud_fraction,
                                                  smoothness, dark_patches);
  texture.NextDraw = Random_Draw();
  return texture;
}

// Every generation without dark patches consumes four corner draws and one per
// computed point: (n + 1)^2 in all.
long long Field_Draws(int n)
{
  // n = 2 gives 9 draws: four corners, the centre and four edge midpoints.
  return static_cast<long long>(n + 1) * (n + 1);
}

// Finds a seed whose draw right after the field satisfies the predicate.
template <typename TPredicate>
unsigned int Seed_With_Patch_Draw(int n, TPredicate wanted)
{
  // The loop has no upper bound and ends only on a match, so the predicate must accept at least
  // one of the remainders 0 to 14. The tested draw is the first one after the field, which the
  // generator uses as its patch count.
  for (unsigned int seed = 1;; ++seed) {
    if (wanted(Draw_After(seed, Field_Draws(n)) % 15)) {
      return seed;
    }
  }
}

// ---- the smallest texture, by hand ------------------------------------------

// Random_Range(-1, 1) for draw d, as the generator forms it at the first level of N = 2.
double Displacement(int d)
{
  // Draw 0 gives -1 and draw 32767 gives about 1; 29484 gives 0.7996. The order of the operations
  // is part of the expected result, because the bytes are compared exactly.
  return -1.0 + d * 2.0 * RECIPROCAL_32767;
}

// Recomputes a whole generation at n = 2 independently of the generator, with the same mix of
// float and double. Regrouping a sum or moving a cast can change the last bit, and with it a
// truncated alpha.
TEST(ProceduralTexture, ResolutionTwoFollowsTheDrawsByHand)
{
  const double FRACTIONS[] = {0.3, 0.5};
  for (unsigned int seed = 1; seed <= 40; ++seed) {
    for (double fraction : FRACTIONS) {
      Seed_Random(seed);
      // Nine draws make up the field; the tenth is kept to check where the generator stands
      // afterwards.
      int d[10];
      for (int& draw : d) {
        draw = Random_Draw();
      }
      // Corners, in the order (0,0), (2,0), (2,2), (0,2).
      const float c00 = static_cast<float>(d[0] % 256);
      const float c20 = static_cast<float>(d[1] % 256);
      const float c22 = static_cast<float>(d[2] % 256);
      const float c02 = static_cast<float>(d[3] % 256);
      // The square centre: the four corners in the written order, then r x 1.414f.
      const float f11 = static_cast<float>((static_cast<double>(c02) + c22 + c00 + c20) * 0.25 +
                                           Displacement(d[4]) * static_cast<double>(1.414f));
      // Edge midpoints in loop order (0,1), (1,0), (1,2), (2,1); each sums its
      // three neighbours in single precision in the order x-1, x+1, y-1, y+1.
      const float s01 = (f11 + c00) + c02;
      // The neighbour outside the field is left out: (1,0) has no y-1, so its sum is x-1, x+1,
      // y+1.
      const float s10 = (c00 + c20) + f11;
      const float s12 = (c02 + c22) + f11;
      const float s21 = (f11 + c20) + c22;
      // Only the sum is in single precision; the division and the displacement run in double
      // before the cast. For seed 2, (86.63 + 45 + 131) / 3 = 87.54, and draw 19650 adds 0.20,
      // giving 87.74.
      const float f01 = static_cast<float>(static_cast<double>(s01) / 3 + Displacement(d[5]));
      const float f10 = static_cast<float>(static_cast<double>(s10) / 3 + Displacement(d[6]));
      const float f12 = static_cast<float>(static_cast<double>(s12) / 3 + Displacement(d[7]));
      const float f21 = static_cast<float>(static_cast<double>(s21) / 3 + Displacement(d[8]));
      // The range covers the computed points only. Corners are left out, so a corner value may lie
      // below the minimum or above the maximum.
      float minimum = f11;
      float maximum = f11;
      // (1,2) and (2,1) lie outside the 2 x 2 output but still count towards the range.
      for (float v : {f01, f10, f12, f21}) {
        minimum = std::fmin(minimum, v);
        maximum = std::fmax(maximum, v);
      }
      const float range = maximum - minimum;
      // Together with the offset this maps the maximum to 255 and the value range * fraction below
      // it to 0. For seed 2 the range is 63.39, so the scale is 255 / 31.69 = 8.05, and 87.74
      // lands at 12.99.
      const double scale = 255 / (range * fraction);
      const double offset = 255 - minimum * scale - range * scale;
      // Output byte x * 2 + y for x, y in 0..1.
      const float outputs[4] = {c00, f01, f10, f11};
      unsigned char expected[4];
      int covered = 0;
      for (int i = 0; i < 4; ++i) {
        const double p = outputs[i] * scale + offset;
        // Truncates and clamps: 12.99 becomes 12, anything below 1 becomes 0 and anything from 256
        // up becomes 255. A texel is thus covered exactly when p reaches 1.
        const int alpha = p >= 256.0 ? 255 : (p >= 1.0 ? static_cast<int>(p) : 0);
        expected[i] = static_cast<unsigned char>(alpha);
        covered += alpha > 0 ? 1 : 0;
      }

      const CTexture texture = Generate_Seeded(seed, 2, fraction, 0.5, false);
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(expected[i], texture.Bytes[i]) << "seed " << seed << " byte " << i;
      }
      // Each of the four texels is worth 25 percent.
      EXPECT_EQ(covered * 25.0, texture.Coverage) << "seed " << seed;
      // Fails if the generation took more or fewer than nine draws.
      EXPECT_EQ(d[9], texture.NextDraw) << "seed " << seed;
    }
  }
}

// Pins one case to literal numbers, so that a mistake shared by the generator and the
// recomputation above would still show.
TEST(ProceduralTexture, ResolutionTwoKnownFigures)
{
  // Seed 2 draws the corners 45, 32, 134, 131, then 29484 for the centre (86.63)
  // and 19650, 14590, 26431, 10705 for the edge midpoints (87.74, 54.43, 117.82,
  // 83.87). With a cloud fraction of 0.5 only values above 86.13 show:
  // (0,1) gives 12 and (1,1) gives 4.
  const CTexture texture = Generate_Seeded(2, 2, 0.5, 0.5, false);
  const unsigned char expected[4] = {0, 12, 0, 4};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(expected[i], texture.Bytes[i]) << "byte " << i;
  }
  EXPECT_EQ(50.0, texture.Coverage);
}

// ---- the threshold on fields of known values --------------------------------

TEST(ProceduralTexture, EqualValuesGiveAFullyTransparentTexture)
{
  // The field has n + 1 points a side, one row and one column more than the texture, hence the
  // inclusive loops.
  const int n = 8;
  for (double fraction : {0.3, 0.5}) {
    for (int x = 0; x <= n; ++x) {
      for (int y = 0; y <= n; ++y) {
        CTextureProbe::Array[x][y] = 42.5f;
      }
    }
    std::vector<unsigned char> data(n * n, 0xCD);
    // Minimum and maximum are equal, so the range is 0 and the usual scale would be a division by
    // zero. The result has to be all zeros with a coverage of 0.
    const double coverage = CTextureProbe::Quantise(data.data(), n, n, fraction, 42.5f, 42.5f);
    EXPECT_EQ(0.0, coverage);
    for (unsigned char byte : data) {
      ASSERT_EQ(0, byte);
    }
  }
}

TEST(ProceduralTexture, TopOfTheRangeMapsLinearlyOntoTheAlpha)
{
  // Values v = x * 4 + y from 0 to 15 at n = 4; with a cloud fraction of 0.5
  // the top 7.5 units map onto 255 down to 1: alpha = 255 - (15 - v) * 34.
  const int n = 4;
  for (int x = 0; x <= n; ++x) {
    for (int y = 0; y <= n; ++y) {
      CTextureProbe::Array[x][y] = static_cast<float>(x * 4 + y);
    }
  }
  std::vector<unsigned char> data(n * n, 0xCD);
  // The limits 0 and 15 are those of the 16 output texels. Row and column 4 of the field hold
  // values up to 20, but they have no texel.
  const double coverage = CTextureProbe::Quantise(data.data(), n, n, 0.5, 0.0f, 15.0f);
  int covered = 0;
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      const int v = x * 4 + y;
      // The scale is 255 / (15 * 0.5) = 34. v = 8 gives 255 - 238 = 17, while v = 7 would give -17
      // and is cut to 0.
      const int expected = v >= 8 ? 255 - (15 - v) * 34 : 0;
      EXPECT_EQ(expected, data[x * n + y]) << "x " << x << " y " << y;
      covered += expected > 0 ? 1 : 0;
    }
  }
  EXPECT_EQ(8, covered);
  EXPECT_DOUBLE_EQ(covered * 100.0 / (n * n), coverage);
}

TEST(ProceduralTexture, CornerSeedAboveTheMaximumIsFullyOpaque)
{
  // At N = 2 the computed values stay near the corners' average, so a high
  // corner (0,0) lies above all of them and maps far beyond 255.
  int found = 0;
  // Looks for five seeds with such a corner; the count is checked at the end so that the test
  // can't pass without having tested anything.
  for (unsigned int seed = 1; seed < 2000 && found < 5; ++seed) {
    CTexture texture = Generate_Seeded(seed, 2, 0.3, 0.5, false);
    float minimum = FLT_MAX;
    float maximum = -FLT_MAX;
    for (int x = 0; x <= 2; ++x) {
      for (int y = 0; y <= 2; ++y) {
        // Leaves out the four corners, as the generator's own range does.
        if ((x == 0 || x == 2) && (y == 0 || y == 2)) {
          continue;
        }
        minimum = std::fmin(minimum, CTextureProbe::Array[x][y]);
        maximum = std::fmax(maximum, CTextureProbe::Array[x][y]);
      }
    }
    const float corner = CTextureProbe::Array[0][0];
    const float range = maximum - minimum;
    const double scale = 255 / (range * 0.3);
    // The corner goes through the same mapping as the computed points, although it took no part in
    // the range.
    const double p = corner * scale + 255 - minimum * scale - range * scale;
    if (p < 256.0) {
      continue;
    }
    ++found;
    // Checks the upper clamp. With a maximum of 150, a range of 50 and a corner of 200 the scale
    // is 17 and p is 1105; cut to a byte without the clamp that would be 81.
    EXPECT_EQ(255, texture.Bytes[0]) << "seed " << seed << " p " << p;
    int covered = 0;
    for (unsigned char byte : texture.Bytes) {
      covered += byte > 0 ? 1 : 0;
    }
    EXPECT_EQ(covered * 25.0, texture.Coverage) << "seed " << seed;
  }
  EXPECT_EQ(5, found);
}

// ---- whole generations ------------------------------------------------------

TEST(ProceduralTexture, EveryGenerationConsumesTheExactDraws)
{
  // n = 1 has nothing but its four corners; 1024 is the largest resolution accepted and takes
  // 1050625 draws.
  for (int n : {1, 2, 4, 8, 64, 1024}) {
    for (unsigned int seed : {3u, 1000u}) {
      const CTexture texture = Generate_Seeded(seed, n, 0.4, 0.6, false);
      EXPECT_EQ(Draw_After(seed, Field_Draws(n)), texture.NextDraw) << "n " << n;
    }
  }
}

// Recounts the nonzero bytes. The parameters move with the seed, from a cloud fraction of 0.35 and
// smoothness of 0.48 up to 0.5 and 0.72.
TEST(ProceduralTexture, CoverageIsThePercentageOfVisibleTexels)
{
  for (int n : {16, 128, 1024}) {
    for (unsigned int seed = 1; seed <= 4; ++seed) {
      const CTexture texture =
          Generate_Seeded(seed, n, 0.3 + seed * 0.05, 0.4 + seed * 0.08, false);
      int covered = 0;
      for (unsigned char byte : texture.Bytes) {
        covered += byte > 0 ? 1 : 0;
      }
      EXPECT_DOUBLE_EQ(covered * 100.0 / (static_cast<double>(n) * n), texture.Coverage)
          << "n " << n << " seed " << seed;
      // A field of this size must be neither wholly clear nor wholly covered; the recount alone
      // would accept both.
      EXPECT_GT(texture.Coverage, 0.0);
      EXPECT_LT(texture.Coverage, 100.0);
    }
  }
}

TEST(ProceduralTexture, HighestComputedTexelIsOpaque)
{
  // The maximum maps to 255, or 254 when the range rounds up in single precision.
  const int n = 64;
  int checked = 0;
  for (unsigned int seed = 1; seed <= 60; ++seed) {
    const CTexture texture = Generate_Seeded(seed, n, 0.35, 0.5, false);
    float maximum = -FLT_MAX;
    int at = -1;
    for (int x = 0; x <= n; ++x) {
      for (int y = 0; y <= n; ++y) {
        // Corners don't take part in the range, so a corner may be higher than the value that maps
        // to 255.
        if ((x == 0 || x == n) && (y == 0 || y == n)) {
          continue;
        }
        if (CTextureProbe::Array[x][y] > maximum) {
          maximum = CTextureProbe::Array[x][y];
          // The highest point may lie in row or column n, which has no texel; -1 marks that case
          // and the seed is passed over.
          at = x < n && y < n ? x * n + y : -1;
        }
      }
    }
    if (at < 0) {
      continue;
    }
    ++checked;
    EXPECT_GE(texture.Bytes[at], 254) << "seed " << seed;
  }
  // Makes sure that enough of the 60 seeds had their highest point inside the texture.
  EXPECT_GT(checked, 20);
}

// For one seed only the scale differs between the two textures. With a range of 100, a value 20
// below the maximum gets 255 - 20 * 8.5 = 85 at a fraction of 0.3 and 255 - 20 * 5.1 = 153 at 0.5,
// while values above the maximum stay at 255 in both.
TEST(ProceduralTexture, LargerCloudFractionNeverShrinksTheCloud)
{
  for (int n : {64, 256, 1024}) {
    for (unsigned int seed = 11; seed <= 14; ++seed) {
      const CTexture thin = Generate_Seeded(seed, n, 0.3, 0.55, false);
      const CTexture thick = Generate_Seeded(seed, n, 0.5, 0.55, false);
      EXPECT_GT(thick.Coverage, thin.Coverage) << "n " << n << " seed " << seed;
      for (size_t i = 0; i < thin.Bytes.size(); ++i) {
        ASSERT_GE(thick.Bytes[i], thin.Bytes[i]) << "n " << n << " seed " << seed << " at " << i;
      }
    }
  }
}

TEST(ProceduralTexture, LargerSmoothnessLeavesLessFineDetail)
{
  // Mean difference of neighbouring field values relative to the field's range.
  auto roughness = [](int n) {
    double sum = 0.0;
    float minimum = FLT_MAX;
    float maximum = -FLT_MAX;
    for (int x = 0; x < n; ++x) {
      for (int y = 0; y < n; ++y) {
        // y stops at n - 1, so y + 1 reaches at most n, the last column of the field.
        sum += std::fabs(CTextureProbe::Array[x][y + 1] - CTextureProbe::Array[x][y]);
        minimum = std::fmin(minimum, CTextureProbe::Array[x][y]);
        maximum = std::fmax(maximum, CTextureProbe::Array[x][y]);
      }
    }
    // Dividing by the range makes fields of different height comparable.
    return sum / (static_cast<double>(n) * n) / (maximum - minimum);
  };
  const int n = 256;
  for (unsigned int seed = 21; seed <= 25; ++seed) {
    // The returned texture is dropped: roughness reads the field left in the shared array, so it
    // has to run before the next generation replaces it.
    Generate_Seeded(seed, n, 0.4, 0.4, false);
    const double rough = roughness(n);
    Generate_Seeded(seed, n, 0.4, 0.75, false);
    const double smooth = roughness(n);
    // Asks for less than half the roughness, not just for a smaller figure.
    EXPECT_LT(smooth * 2, rough) << "seed " << seed;
  }
}

TEST(ProceduralTexture, OneSeedGivesOneTexture)
{
  const CTexture first = Generate_Seeded(77, 512, 0.42, 0.61, true);
  const CTexture second = Generate_Seeded(77, 512, 0.42, 0.61, true);
  EXPECT_EQ(first.Bytes, second.Bytes);
  EXPECT_EQ(first.Coverage, second.Coverage);
  // A different seed has to change the bytes, or the equality above would prove nothing.
  const CTexture other = Generate_Seeded(78, 512, 0.42, 0.61, true);
  EXPECT_NE(first.Bytes, other.Bytes);
}

// With n = 1 there are no computed points to take a range from; the single texel is the corner
// (0,0) and must come out as 0 whatever its value.
TEST(ProceduralTexture, ResolutionOneGivesAnEmptyTexture)
{
  for (bool patches : {false, true}) {
    const CTexture texture = Generate_Seeded(5, 1, 0.5, 0.5, patches);
    EXPECT_EQ(0, texture.Bytes[0]);
    EXPECT_EQ(0.0, texture.Coverage);
    // With patches on, the number of draws depends on the patch count, so the position is checked
    // only without them.
    if (!patches) {
      EXPECT_EQ(Draw_After(5, 4), texture.NextDraw);
    }
  }
}

// ---- dark patches -----------------------------------------------------------

TEST(ProceduralTexture, NoPatchDrawnLeavesTheTextureUntouched)
{
  const int n = 128;
  const unsigned int seed = Seed_With_Patch_Draw(n, [](int patches) { return patches == 0; });
  const CTexture plain = Generate_Seeded(seed, n, 0.45, 0.5, false);
  const CTexture patched = Generate_Seeded(seed, n, 0.45, 0.5, true);
  EXPECT_EQ(plain.Bytes, patched.Bytes);
  EXPECT_EQ(plain.Coverage, patched.Coverage);
  // The patch count is the only extra draw.
  EXPECT_EQ(Draw_After(seed, Field_Draws(n) + 1), patched.NextDraw);
}

TEST(ProceduralTexture, PatchesDarkenLanesButNeverChangeCoverage)
{
  const int n = 256;
  // At least five patches, so that the darkened texels are numerous enough for the count at the
  // end.
  const unsigned int seed = Seed_With_Patch_Draw(n, [](int patches) { return patches >= 5; });
  const CTexture plain = Generate_Seeded(seed, n, 0.5, 0.5, false);
  const CTexture patched = Generate_Seeded(seed, n, 0.5, 0.5, true);
  // An alpha of 1 times a factor below 1 truncates to 0, so recounting the patched bytes could
  // give less. The coverage has to be that of the texture before its patches.
  EXPECT_EQ(plain.Coverage, patched.Coverage);
  int darker = 0;
  for (size_t i = 0; i < plain.Bytes.size(); ++i) {
    ASSERT_LE(patched.Bytes[i], plain.Bytes[i]) << "at " << i;
    // A patch only scales the alpha down, so a transparent texel stays transparent.
    if (plain.Bytes[i] == 0) {
      ASSERT_EQ(0, patched.Bytes[i]) << "at " << i;
    }
    darker += patched.Bytes[i] < plain.Bytes[i] ? 1 : 0;
  }
  EXPECT_GT(darker, 100);
}

TEST(ProceduralTexture, EachVisitKeepsTheFactorOfTheAlpha)
{
  // One patch on a uniform texture of 200: a texel visited k times holds
  // 200 x factor, truncated, k times over.
  const int n = 64;
  unsigned int seed = 1;
  // Here the patch step runs right after seeding, with no field draws before it, so the very first
  // draw is the patch count. A remainder of 1 means a single patch and thus a single factor.
  while (Draw_After(seed, 0) % 15 != 1) {
    ++seed;
  }
  // Draws: patch count, x, y, steps, then the factor.
  const double factor = 0.97 + Draw_After(seed, 4) * (0.98 - 0.97) * RECIPROCAL_32767;
  std::vector<int> reachable;
  // Lists every alpha that repeated visits can leave. With a factor of 0.975 it runs 200, 195,
  // 190, 185 and so on; truncation takes off at least 1 each time, so the loop ends.
  for (int value = 200; value > 0; value = static_cast<int>(value * factor)) {
    reachable.push_back(value);
  }
  // The loop stops before storing 0, which is reachable too.
  reachable.push_back(0);

  std::vector<unsigned char> data(n * n, 200);
  // Draw_After has moved the generator on, so it is seeded again to start at the patch count.
  Seed_Random(seed);
  CTextureProbe::Add_Dark_Patches(data.data(), n, n);
  int touched = 0;
  int deep = 0;
  for (unsigned char byte : data) {
    ASSERT_NE(reachable.end(), std::find(reachable.begin(), reachable.end(), byte))
        << "alpha " << int(byte) << " factor " << factor;
    touched += byte < 200 ? 1 : 0;
    // One visit takes off at most 3 percent of 200 plus the truncation, less than 7 or so; a byte
    // under 100 therefore stands for many visits.
    deep += byte < 100 ? 1 : 0;
  }
  // The walk stays near its start: a lane of touched texels, some visited often.
  EXPECT_GT(touched, 50);
  EXPECT_GT(deep, 5);
}

// ---- planned generations, computed together ----------------------------------

// A nebula's draws: its settings, its generation, one draw after. Planned and
// run together, the generations give the same bytes, coverages and draws
// as one after the other.
TEST(ProceduralTexture, PlannedJobsMatchGenerationsInTurn)
{
  // With DarkEveryOther the jobs 0, 2, 4 get patches, so the number of draws differs from job to
  // job and planning has to account for it.
  struct SCase {
    int Size;
    int Count;
    bool DarkEveryOther;
  };
  const SCase cases[] = {{64, 1, true}, {256, 6, true}, {1024, 4, true}, {512, 5, false}};
  for (const SCase& c : cases) {
    CProceduralTexture::Set_Resolution(c.Size);
    const unsigned int seed = 4242u + c.Size;
    Seed_Random(seed);
    std::vector<CTexture> in_turn;
    std::vector<int> between;
    for (int i = 0; i < c.Count; ++i) {
      const double cloud_fraction = Random_Range(0.3, 0.5);
      const double smoothness = Random_Range(0.4, 0.75);
      CTexture texture;
      texture.Bytes.assign(static_cast<size_t>(c.Size) * c.Size, 0);
      texture.Coverage =
          CProceduralTexture::Generate(texture.Bytes.data(), c.Size, c.Size, cloud_fraction,
                                       smoothness, c.DarkEveryOther && i % 2 == 0);
      in_turn.push_back(texture);
      // A draw after each generation records where the generator stood, so that a job planned with
      // a wrong number of draws is found at that job.
      between.push_back(Random_Draw());
    }
    const int next = Random_Draw();

    // Planned one after another, then computed together.
    Seed_Random(seed);
    // The vector has its full size before the runner gets it, and it is not resized while the
    // runner works.
    std::vector<STextureJob> jobs(c.Count);
    CTextureJobRunner runner(jobs);
    for (int i = 0; i < c.Count; ++i) {
      const double cloud_fraction = Random_Range(0.3, 0.5);
      const double smoothness = Random_Range(0.4, 0.75);
      CProceduralTexture::Plan(jobs[i], cloud_fraction, smoothness, c.DarkEveryOther && i % 2 == 0);
      // Takes the number of jobs planned so far, not an index: after job 0 it gets 1.
      runner.Planned(static_cast<size_t>(i) + 1);
      EXPECT_EQ(between[i], Random_Draw()) << c.Size << " job " << i;
    }
    EXPECT_EQ(next, Random_Draw()) << c.Size;
    // Texels and coverages are read only after this call.
    runner.Finish();
    for (int i = 0; i < c.Count; ++i) {
      EXPECT_TRUE(in_turn[i].Bytes == jobs[i].Texels) << c.Size << " job " << i;
      EXPECT_EQ(in_turn[i].Coverage, jobs[i].Coverage) << c.Size << " job " << i;
    }
  }
}

TEST(ProceduralTexture, FieldDrawsAreTheDrawsOfAFieldWithoutPatches)
{
  for (int n : {1, 2, 4, 32, 1024}) {
    const CTexture texture = Generate_Seeded(99, n, 0.4, 0.5, false);
    // A sequence of its own, apart from the shared generator: skipping the field's draws has to
    // land on the same draw that followed the real generation.
    CRandomSequence skipped(99);
    skipped.Skip(CProceduralTexture::Field_Draws(n));
    EXPECT_EQ(skipped.Draw(), texture.NextDraw) << n;
    EXPECT_EQ(static_cast<unsigned long long>(Field_Draws(n)), CProceduralTexture::Field_Draws(n));
  }
}

// ---- checks that end the program --------------------------------------------

using ProceduralTextureDeathTest = ::testing::Test;

// GoogleTest runs suites whose names end in DeathTest before the others. Each statement runs in a
// child process, so its exit doesn't end the test program.
TEST_F(ProceduralTextureDeathTest, ArgumentsAreChecked)
{
  // One byte is enough as long as every call stops at its check before writing a texel.
  unsigned char byte = 0;
  // The expected messages are regular expressions, hence the escaped parentheses and bars.
  EXPECT_EXIT(CProceduralTexture::Set_Resolution(0), ::testing::ExitedWithCode(1),
              "Assert: \\(resolution > 0\\) && \\(resolution <= MAX_RESOLUTION\\)");
  EXPECT_EXIT(CProceduralTexture::Set_Resolution(1025), ::testing::ExitedWithCode(1),
              "Assert: \\(resolution > 0\\) && \\(resolution <= MAX_RESOLUTION\\)");
  EXPECT_EXIT(CProceduralTexture::Generate(NULL, 2, 2, 0.4, 0.5, false),
              ::testing::ExitedWithCode(1), "Assert: data != NULL");
  EXPECT_EXIT(CProceduralTexture::Generate(&byte, 0, 0, 0.4, 0.5, false),
              ::testing::ExitedWithCode(1), "Assert: width > 0");
  // Passes the checks on the pointer and the width, so that only the unequal sides can end it.
  EXPECT_EXIT(CProceduralTexture::Generate(&byte, 2, 1, 0.4, 0.5, false),
              ::testing::ExitedWithCode(1), "Assert: width == height");
}

}  // namespace
