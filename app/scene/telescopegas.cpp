#include "telescopegas.h"

#include <algorithm>
#include <cmath>

#include "deepmath.h"
#include "skynoise.h"

namespace {

// Octaves of each field: the coarse ones, then fine ones up to FINE_LAST.
const int DENSITY_COARSE = 4;
const int DUST_COARSE = 5;
const int LANE_COARSE = 4;
const int FINE_LAST = 13;
const float DENSITY_GAIN = 0.6f;
const float DUST_GAIN = 0.66f;
const float LANE_GAIN = 0.5f;
// Log-normal contrast of the density: clumps, not tubes.
const float CLUMPING = 4.6f;
// The fine octaves' weight against the coarse: mottling at every scale.
const float FINE_CONTRAST = 1.5f;
// The density billows from this octave on (about 20 reference pixels a
// wave): billows at every scale would show as a net of cells.
const int DENSITY_BILLOW_FROM = 5;
// Fields that never billow.
const int NO_BILLOWS = FINE_LAST;
// The finest octave a pixel shows has a wavelength of this many pixels.
const float FINEST_PIXELS = 3.5f;
// How far towards its star the rim test looks, radians.
const double RIM_STEP = 0.006;
// Dust edges: the noise range over which dust goes from none to thick.
const float DUST_EDGE = 0.09f;
const float LANE_WIDTH = 0.07f;
// How far the fine octaves of dust and lanes move their fields, at most but
// for rare extremes (about three standard deviations): where the coarse
// field lies further than this from any dust or lane, the fine octaves are
// not computed, which leaves the sky the same but for those extremes.
const float DUST_FINE_REACH = 0.2f;
const float LANE_FINE_REACH = 0.1f;
// Light of the ionised rims where dust faces its star, per unit of dust edge:
// a glow along the edge, not an outline drawn around it.
const float RIM_LIGHT = 0.05f;

float Log2(float x)
{
  int exponent = 0;
  const float mantissa = std::frexp(x, &exponent);
  return static_cast<float>(exponent) + Deep_Log(mantissa) * 1.44269504f;
}

// How many octaves a pixel shows (with the share of the last one) of a field
// whose octave i has wavelength 1 / (frequency 2^i), from pixel_octaves =
// log2(1 / (FINEST_PIXELS pixel_angle)).
float Octave_Limit(float frequency, float pixel_octaves)
{
  return pixel_octaves - Log2(frequency);
}

// Octaves first .. of a field up to the pixel's limit, the last one faded:
// plain below billow_from, billowed (skynoise.h) from it on.
float Fine_Octaves(float x, float y, float z, int first, float limit, float gain, uint32_t seed,
                   int billow_from)
{
  if (limit <= static_cast<float>(first)) {
    return 0.0f;
  }
  const float capped = std::min(limit, static_cast<float>(FINE_LAST));
  const int whole = static_cast<int>(capped);
  const float share = whole < FINE_LAST ? capped - static_cast<float>(whole) : 0.0f;
  return Octaves3(x, y, z, first, whole - first, share, billow_from, gain, seed);
}

float Smooth_Step(float edge0, float edge1, float x)
{
  float t = (x - edge0) / (edge1 - edge0);
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  return t * t * (3.0f - 2.0f * t);
}

// 2 (1 - cos) of the angle between two unit vectors: about the angle squared.
float Angle_Squared(const SSkyDirection& a, const SSkyDirection& b)
{
  return static_cast<float>(2.0 * (1.0 - Dot(a, b)));
}

SSkyDirection Step_Towards(const SSkyDirection& from, const SSkyDirection& to, double step)
{
  SSkyDirection d = {to.X - from.X, to.Y - from.Y, to.Z - from.Z};
  const double length = std::sqrt(Dot(d, d));
  if (!(length > 1e-9)) {
    return from;
  }
  const double s = step / length;
  return Normalised({from.X + d.X * s, from.Y + d.Y * s, from.Z + d.Z * s});
}

float Dust_Field(const STelescopeSky& sky, const SSkyDirection& d)
{
  const float f = sky.DustFrequency;
  return Fractal3(static_cast<float>(d.X) * f + 3.7f, static_cast<float>(d.Y) * f - 1.3f,
                  static_cast<float>(d.Z) * f + 8.1f, 0, DUST_COARSE, DUST_GAIN, sky.DustSeed);
}

}  // namespace

void Coarse_Gas(const STelescopeSky& sky, const SSkyDirection& direction, SGasCoarse* coarse)
{
  for (int c = 0; c < 3; c++) {
    coarse->Color[c] = 0.0f;
    coarse->RimColor[c] = 0.0f;
  }
  coarse->Density = 0.0f;
  coarse->Dust = 0.0f;
  coarse->DustToward = 0.0f;
  coarse->Lane = 0.0f;
  coarse->Cover = 0.0f;
  if (!sky.HasGas) {
    return;
  }
  const float f = sky.GasFrequency;
  const float x = static_cast<float>(direction.X) * f;
  const float y = static_cast<float>(direction.Y) * f;
  const float z = static_cast<float>(direction.Z) * f;
  const uint32_t seed = sky.GasSeed;
  // A warp of the density's domain: clumps lean into one another.
  const float wx = Fractal3(x + 5.2f, y + 1.3f, z - 2.9f, 0, 2, 0.5f, seed + 101u);
  const float wy = Fractal3(x - 4.1f, y + 7.7f, z + 3.3f, 0, 2, 0.5f, seed + 202u);
  const float wz = Fractal3(x + 1.9f, y - 6.2f, z + 9.4f, 0, 2, 0.5f, seed + 303u);
  coarse->Density = Fractal3(x + 0.35f * wx, y + 0.35f * wy, z + 0.35f * wz, 0, DENSITY_COARSE,
                             DENSITY_GAIN, seed);

  float best = 0.0f;
  const SSkyCloud* lit_by = nullptr;
  float cover = 0.0f;
  for (const SSkyCloud& cloud : sky.Clouds) {
    const float t = Angle_Squared(direction, cloud.Centre) / (cloud.Radius * cloud.Radius);
    // The envelope's edge wanders with the warp, so no cloud is a disc.
    const float edge = t * (1.0f + 0.9f * wx) + 0.4f * wy;
    if (edge >= 1.0f) {
      continue;
    }
    const float e = (1.0f - edge) * (1.0f - edge);
    const float s2 = Angle_Squared(direction, cloud.Star) / (cloud.StarReach * cloud.StarReach);
    const float ionised = 1.0f / (1.0f + s2);
    // Oxygen glows only close to the hot star (a core a third as wide as the
    // ionised region); hydrogen everywhere.
    const float core = 1.0f / (1.0f + 9.0f * s2);
    const float oxygen = 0.85f * core * core;
    // The cluster's bright core, and its light scattered by dust beside it.
    const float glow = e * cloud.Strength * (0.25f + 1.1f * ionised + cloud.Core * core * core);
    const float r2 = Angle_Squared(direction, cloud.ReflectionCentre) /
                     (cloud.ReflectionReach * cloud.ReflectionReach);
    const float near = 1.0f / (1.0f + r2);
    const float scattered = e * near * near;
    // Where the dust scatters the cluster's light, it hides some of the
    // hydrogen behind it: a blue nebula, not a lilac wash.
    const float hidden = 1.0f - 0.6f * near * near;
    for (int c = 0; c < 3; c++) {
      coarse->Color[c] += hidden * glow *
                              ((1.0f - oxygen) * cloud.Hydrogen[c] + oxygen * cloud.Oxygen[c] +
                               0.12f * cloud.Sulphur[c]) +
                          scattered * cloud.Reflection[c];
      coarse->RimColor[c] += e * cloud.Strength * ionised *
                             (0.85f * cloud.Hydrogen[c] + 0.25f * cloud.Oxygen[c] + 0.08f);
    }
    cover += e;
    if (e * ionised > best) {
      best = e * ionised;
      lit_by = &cloud;
    }
  }
  coarse->Cover = std::min(1.0f, 1.6f * cover);
  if (sky.HasDust) {
    coarse->Dust = Dust_Field(sky, direction);
    coarse->DustToward = lit_by != nullptr
                             ? Dust_Field(sky, Step_Towards(direction, lit_by->Star, RIM_STEP))
                             : coarse->Dust;
    const float lf = sky.DustFrequency * 1.7f;
    coarse->Lane = Fractal3(
        static_cast<float>(direction.X) * lf - 7.3f, static_cast<float>(direction.Y) * lf + 2.2f,
        static_cast<float>(direction.Z) * lf + 0.6f, 0, LANE_COARSE, LANE_GAIN, sky.DustSeed + 77u);
  }
}

void Fine_Gas(const STelescopeSky& sky, const SSkyDirection& direction, float pixel_angle,
              const SGasCoarse& coarse, float behind[3], float front[3], float* transmission)
{
  for (int c = 0; c < 3; c++) {
    behind[c] = 0.0f;
    front[c] = 0.0f;
  }
  *transmission = 1.0f;
  if (!sky.HasGas) {
    return;
  }
  const float dx = static_cast<float>(direction.X);
  const float dy = static_cast<float>(direction.Y);
  const float dz = static_cast<float>(direction.Z);
  const float pixel_octaves = -Log2(FINEST_PIXELS * pixel_angle);
  const float colour_sum = coarse.Color[0] + coarse.Color[1] + coarse.Color[2];
  if (colour_sum > 1e-5f) {
    const float f = sky.GasFrequency;
    const float fine =
        Fine_Octaves(dx * f, dy * f, dz * f, DENSITY_COARSE, Octave_Limit(f, pixel_octaves),
                     DENSITY_GAIN, sky.GasSeed, DENSITY_BILLOW_FROM);
    // The finer octaves billow: rounded clumps parted by dark creases, not the
    // thin bright crossing filaments that plain noise makes once exponentiated.
    // A cascade: fine clumps are strongest where the gas is already dense,
    // so bright regions are mottled and faint ones smooth.
    const float dense = coarse.Density > 0.0f ? coarse.Density : 0.0f;
    const float m = coarse.Density + FINE_CONTRAST * fine * (1.0f + 1.5f * dense);
    const float clumped = Quick_Exp(CLUMPING * m - 1.3f);
    // The densest clumps saturate (as bright cores do in photographs) rather than
    // wash whole clouds out to white.
    const float density = clumped / (1.0f + 0.12f * clumped);
    for (int c = 0; c < 3; c++) {
      behind[c] = 0.09f * coarse.Color[c] * density;
    }
  }
  if (!sky.HasDust || coarse.Cover <= 0.0f) {
    return;
  }
  const float df = sky.DustFrequency;
  const float threshold = sky.DustThreshold + 0.25f * (1.0f - coarse.Cover);
  const bool near_dust =
      std::max(coarse.Dust, coarse.DustToward) + DUST_FINE_REACH > threshold - 0.08f;
  const bool near_lane =
      coarse.Dust > threshold - 0.25f && std::fabs(coarse.Lane) < LANE_WIDTH + LANE_FINE_REACH;
  if (!near_dust && !near_lane) {
    return;
  }
  const float dust_fine =
      near_dust ? Fine_Octaves(dx * df + 3.7f, dy * df - 1.3f, dz * df + 8.1f, DUST_COARSE,
                               Octave_Limit(df, pixel_octaves), DUST_GAIN, sky.DustSeed, NO_BILLOWS)
                : -1.0f;
  // Thick dust: globules and pillars with sharp edges, and a thinner veil
  // whose depth grows with the field, so dark regions keep structure.
  const float field = coarse.Dust + dust_fine;
  const float thick = Smooth_Step(threshold + 0.06f, threshold + 0.06f + DUST_EDGE, field);
  const float veil = std::max(0.0f, field - threshold + 0.08f) * 3.0f;
  const float toward =
      Smooth_Step(threshold + 0.06f, threshold + 0.06f + DUST_EDGE, coarse.DustToward + dust_fine);
  const float lf = df * 1.7f;
  const float lane_fine = near_lane ? Fine_Octaves(dx * lf - 7.3f, dy * lf + 2.2f, dz * lf + 0.6f,
                                                   LANE_COARSE, Octave_Limit(lf, pixel_octaves),
                                                   LANE_GAIN, sky.DustSeed + 77u, NO_BILLOWS)
                                    : 1.0f;
  const float lane_distance = std::fabs(coarse.Lane + lane_fine) / LANE_WIDTH;
  const float lane = lane_distance < 1.0f ? (1.0f - lane_distance) * (1.0f - lane_distance) : 0.0f;
  // Lanes run only where the coarse dust field is near its threshold.
  const float lane_zone = Smooth_Step(threshold - 0.25f, threshold, coarse.Dust);
  const float tau = coarse.Cover * (sky.DustAmount * thick + veil + sky.Lanes * lane * lane_zone);
  *transmission = Transmission(tau);
  // Where the dust ends on the side facing the star, its surface glows.
  const float rim = thick > toward ? (thick - toward) : 0.0f;
  for (int c = 0; c < 3; c++) {
    front[c] = RIM_LIGHT * rim * coarse.RimColor[c] * coarse.Cover;
  }
}
