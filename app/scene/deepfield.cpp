/*
 * Paints a random deep-sky picture in linear light and writes it as RGB bytes. Compute_Deep_Field
 * first draws every random object into one SScene on the calling thread, with the order of the
 * draws deciding the picture. From then on the scene is only read, and bands of rows are rendered
 * in parallel, each thread slot with its own SBand. Render_Band lays the light down from back to
 * front, so dust dims what was added before it, and tones the sum at the end.
 */
#include "deepfield.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "composition.h"
#include "deepmath.h"
#include "localhour.h"
#include "parallelfor.h"
#include "qlmath.h"
#include "settings.h"

namespace {

// Rows per band of the picture; each band is computed in one piece.
const int BAND_ROWS = 32;
// Most stars one picture gets, whatever its size.
const int MAX_DEEP_STARS = 2500000;
const int MAX_GALAXIES = 12;
// Both the size of SSun's array and the upper end of the ghost draw, so a drawn count fits.
const int MAX_GHOSTS = 5;
// Light below this adds nothing a byte can show.
const float FAINT = 0.0015f;

// Positions, radii and reaches are in pixels, and the box X0..X1, Y0..Y1 is inclusive and clamped
// to the picture. The box decides which bands list the star.
struct SStar {
  float X;
  float Y;
  float Rgb[3];  // total light of the core
  float Alpha;   // core width
  float Glow;    // glow peak, 0 for none
  float GlowRadius;
  float Spike;  // spike peak, 0 for none
  float SpikeLength;
  bool Front;  // in front of the dust
  float GlowReach;
  float SpikeReach;
  int X0, X1, Y0, Y1;  // everything it lights
};

// A faint disc of lens light. Rgb already includes its strength.
struct SGhost {
  float X;
  float Y;
  float Radius;
  float Rgb[3];
};

// Peaks are in linear light and lengths in pixels. Without flares Ring, RingWidth and GhostCount
// stay 0, and Add_Suns tests for that.
struct SSun {
  float X;
  float Y;
  float Rgb[3];  // colour, luminance 1
  float CoreRadius;
  float Core;
  float Glow;
  float GlowRadius;
  float Halo;
  float HaloRadius;
  float Spike;
  float SpikeLength;
  float SpikeReach;
  float BodyReach;  // core, glow, halo and ring
  float Ring;
  float RingRadius;
  float RingWidth;
  int GhostCount;
  SGhost Ghosts[MAX_GHOSTS];
};

// Radius is a scale and not the edge: the light ends at about 1.6 radii. The box is inclusive and
// clamped to the picture.
struct SGalaxy {
  float X;
  float Y;
  float Radius;
  float Cos;  // position angle
  float Sin;
  float AxisRatio;
  bool Spiral;
  int Arms;
  float Winding;  // 1 / tan(pitch)
  float Phase;
  float Brightness;
  float Dust;
  uint32_t Seed;
  int X0, X1, Y0, Y1;
};

// An ellipse of gas. The three line colours already include the cloud's own line weights.
struct SCloud {
  float X;  // picture-height units
  float Y;
  float RadiusX;
  float RadiusY;
  float Cos;
  float Sin;
  float Hydrogen[3];
  float Oxygen[3];
  float Sulphur[3];
  float Strength;
};

// Emission-line palettes in linear light: hydrogen-alpha, oxygen-III and
// sulphur-II, as colour photographs and narrow-band maps show them.
struct SPalette {
  float Hydrogen[3];
  float Oxygen[3];
  float Sulphur[3];
};

// Make_Clouds draws an index into this table, so adding, removing or moving an entry changes the
// colours that a given seed produces.
const SPalette PALETTES[] = {
    // hydrogen red with a little teal oxygen
    {{1.0f, 0.10f, 0.16f}, {0.05f, 0.55f, 0.65f}, {0.85f, 0.22f, 0.06f}},
    // red and teal in balance
    {{0.95f, 0.14f, 0.22f}, {0.06f, 0.70f, 0.85f}, {0.9f, 0.30f, 0.10f}},
    // gold, orange and blue of narrow-band maps
    {{1.0f, 0.62f, 0.22f}, {0.12f, 0.40f, 1.0f}, {1.0f, 0.30f, 0.06f}},
    // pink hydrogen with blue reflection light
    {{1.0f, 0.22f, 0.40f}, {0.20f, 0.36f, 1.0f}, {0.75f, 0.12f, 0.30f}},
    // oxygen-rich gas: teal, with violet where sulphur and hydrogen-beta show
    {{0.10f, 0.62f, 0.80f}, {0.30f, 0.90f, 0.90f}, {0.55f, 0.25f, 0.85f}},
    // deep crimson and amber
    {{0.85f, 0.06f, 0.10f}, {1.0f, 0.55f, 0.12f}, {0.6f, 0.05f, 0.25f}},
    // a reflection nebula: starlight scattered blue by dust, warm at its edges
    {{0.28f, 0.48f, 1.0f}, {0.70f, 0.85f, 1.0f}, {0.90f, 0.45f, 0.25f}},
    // the space telescopes' mapping: gold hydrogen, blue-teal oxygen
    {{0.90f, 0.72f, 0.28f}, {0.05f, 0.55f, 0.90f}, {0.95f, 0.32f, 0.08f}},
};
const int PALETTE_COUNT = static_cast<int>(sizeof(PALETTES) / sizeof(PALETTES[0]));

// The Make_ functions and the band lists in Compute_Deep_Field fill this before the bands are
// rendered; the rendering threads then share it without locks.
struct SScene {
  int Width;
  int Height;
  float Scale;  // sizes relative to a 1080-row picture
  std::vector<SStar> Stars;
  // For each band of rows, the stars that light it, in star order.
  std::vector<std::vector<int>> BandStars;
  std::vector<SSun> Suns;
  std::vector<SGalaxy> Galaxies;
  std::vector<SCloud> Clouds;
  float SpikeCos;
  float SpikeSin;
  // The nebula grid: emission and dust depth every Cell pixels.
  bool HasNebula;
  // Implies HasNebula, since both need at least one cloud.
  bool HasDust;
  // Cell, the grid's sizes and Grid are set only when HasNebula is true, so test that before
  // reading them.
  int Cell;
  int GridWidth;
  int GridHeight;
  std::unique_ptr<float[]> Grid;  // red, green, blue, depth per point
  uint32_t NoiseSeed;
  float NoiseScale;
  float Warp;
  float DustAmount;
  float DustCover;
  float Background[3];
};

// Joins two draws, 15 bits from each, and divides by 2^30. This gives finer steps than one draw,
// so star positions do not fall on a visible lattice in wide pictures. The two statements fix
// which draw becomes the high half.
double Unit30(CRandomSequence& random)
{
  const unsigned int high = static_cast<unsigned int>(random.Draw());
  const unsigned int low = static_cast<unsigned int>(random.Draw());
  return ((high << 15) | low) * (1.0 / 1073741824.0);
}

float Range(CRandomSequence& random, double lower, double upper)
{
  return static_cast<float>(random.Range(lower, upper));
}

// Takes three draws for 32 bits: 15, 15 and the low 2 of the last. Changing their number would
// shift everything drawn later from the same sequence.
uint32_t Draw_Seed(CRandomSequence& random)
{
  uint32_t seed = static_cast<uint32_t>(random.Draw());
  seed = seed << 15 | static_cast<uint32_t>(random.Draw());
  return seed << 2 | static_cast<uint32_t>(random.Draw() & 3);
}

// Red is the lowest byte: 0x000080FF gives (1, 0.502, 0). The bytes are only scaled to 0..1, with
// no gamma decoding.
void Color_From_Reference(int reference, float rgb[3])
{
  const unsigned int bits = static_cast<unsigned int>(reference);
  rgb[0] = static_cast<float>(bits & 0xFFu) / 255.0f;
  rgb[1] = static_cast<float>((bits >> 8) & 0xFFu) / 255.0f;
  rgb[2] = static_cast<float>((bits >> 16) & 0xFFu) / 255.0f;
}

// Scaled so the largest channel is 1; black stays black.
void Normalise_Peak(float rgb[3])
{
  const float peak = std::max(rgb[0], std::max(rgb[1], rgb[2]));
  if (peak > 0.0f) {
    for (int c = 0; c < 3; c++) {
      rgb[c] /= peak;
    }
  }
}

// Moves a colour away from its grey by k, keeping every channel's order.
void Saturate(float rgb[3], float k)
{
  // For example, (1, 0.5, 0) with k = 1.6 has grey 0.570 and becomes about (1.258, 0.458, 0), its
  // blue cut off at zero.
  const float grey = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
  for (int c = 0; c < 3; c++) {
    const float v = grey + k * (rgb[c] - grey);
    rgb[c] = v > 0.0f ? v : 0.0f;
  }
}

int Clamp_Side(float v, int last)
{
  // Written as a negated test so that a NaN also gives 0. Both limits are checked before the cast,
  // because converting a float outside int's range is undefined.
  if (!(v > 0.0f)) {
    return 0;
  }
  if (v >= static_cast<float>(last)) {
    return last;
  }
  return static_cast<int>(v);
}

// A colour for a sun or a nebula of the random schemes: a black body, made
// richer.
void Random_Star_Color(CRandomSequence& random, float rgb[3])
{
  Blackbody_Color(Range(random, 2800.0, 16000.0), rgb);
  Saturate(rgb, 1.6f);
  Normalise_Peak(rgb);
}

// How far along its axis a spike of that peak and length stays visible:
// where peak / (1 + u / length)^3 falls below FAINT.
float Spike_Reach(float peak, float length)
{
  // Searches in steps of a quarter, so the reach may come out a little long but not short. A peak
  // of 0.5 stops at along = 7.45, a reach of 6.45 lengths. The cap on along ends the loop for any
  // peak.
  float along = 1.0f;
  while (peak / (along * along * along) > FAINT && along < 1.0e4f) {
    along *= 1.25f;
  }
  return (along - 1.0f) * length;
}

float Star_Temperature(CRandomSequence& random)
{
  // 35 of 100 stars fall in 2600..4200, 30 in 4200..6200 and the rest in 6200..25000. The cube
  // crowds that last group at its cool end: v = 0.5 gives 8550. Each path takes two draws.
  const double u = random.Range(0.0, 1.0);
  if (u < 0.35) {
    return static_cast<float>(2600.0 + 1600.0 * random.Range(0.0, 1.0));
  }
  if (u < 0.65) {
    return static_cast<float>(4200.0 + 2000.0 * random.Range(0.0, 1.0));
  }
  const double v = random.Range(0.0, 1.0);
  return static_cast<float>(6200.0 + 18800.0 * v * v * v);
}

void Make_Stars(SScene& scene, const SDeepFieldSettings& settings, CRandomSequence& random)
{
  const int target = Deep_Star_Target(settings.Stars, scene.Width, scene.Height);
  // Between four fifths of the target and all of it: a target of 1000 gives 800 to 1000 stars.
  const int count = target > 0 ? random.Int(target * 4 / 5, target) : 0;
  scene.Stars.resize(static_cast<size_t>(count));
  // Half the skies have a band of the galaxy across them, where stars crowd.
  const bool band = random.Range(0.0, 1.0) < 0.5;
  const float band_angle = Range(random, 0.0, DEEP_PI);
  // The unit normal of the band's midline; its dot product with a point's offset from the
  // picture's centre is the distance across the band.
  const float band_nx = -Deep_Sin(band_angle);
  const float band_ny = Deep_Cos(band_angle);
  const float band_offset = Range(random, -0.3, 0.3) * scene.Height;
  const float band_width = Range(random, 0.12, 0.3) * scene.Height;
  const float cx = scene.Width * 0.5f;
  const float cy = scene.Height * 0.5f;
  const float s = scene.Scale;
  for (SStar& star : scene.Stars) {
    float x = 0.0f;
    float y = 0.0f;
    // Rejection sampling: a place is kept with probability crowd, and the sixth try is kept
    // whatever its chance, so the loop is bounded.
    for (int attempt = 0; attempt < 6; attempt++) {
      x = static_cast<float>(Unit30(random) * scene.Width);
      y = static_cast<float>(Unit30(random) * scene.Height);
      if (!band) {
        break;
      }
      // Distance from the midline in band widths. The chance of keeping a place is 1 on the
      // midline, 0.65 one width away, and falls towards 0.3 far off.
      const float d = ((x - cx) * band_nx + (y - cy) * band_ny - band_offset) / band_width;
      const float crowd = 0.3f + 0.7f / (1.0f + d * d);
      if (random.Range(0.0, 1.0) < crowd) {
        break;
      }
    }
    star.X = x;
    star.Y = y;
    // Many faint, few bright: the number brighter than F falls as F^-1.6.
    const double u = 1.0 - Unit30(random);  // 0 < u <= 1
    // Three square roots of u^5 give u^(5/8), and 5/8 is 1 / 1.6, the inverse of the law above. u
    // = 1 gives a flux of 0.14 and u = 1/256 gives 0.14 * 32 = 4.48. The smallest u would reach
    // tens of thousands, hence the cap.
    const double u5 = u * u * u * u * u;
    double flux = 0.14 / std::sqrt(std::sqrt(std::sqrt(u5)));
    if (flux > 300.0) {
      flux = 300.0;
    }
    float color[3];
    Blackbody_Color(Star_Temperature(random), color);
    Saturate(color, 1.35f);
    for (int c = 0; c < 3; c++) {
      star.Rgb[c] = static_cast<float>(flux) * color[c];
    }
    star.Alpha = Range(random, 0.7, 0.95);
    star.Front = random.Range(0.0, 1.0) < 0.2;
    const float f = static_cast<float>(flux);
    star.Glow = 0.0f;
    star.GlowRadius = 0.0f;
    star.Spike = 0.0f;
    star.SpikeLength = 0.0f;
    // The least reach is 2 because Add_Star_Core lights two pixels on each side of the star; with
    // less, a band touched by the core alone would not list the star.
    star.GlowReach = 2.0f;
    star.SpikeReach = 0.0f;
    // About one star in a hundred is bright enough for a glow and about one in four thousand for
    // spikes, which keeps the costly halos rare.
    if (f > 2.5f) {
      star.Glow = 0.06f * f;
      star.GlowRadius = (1.2f + 0.5f * std::sqrt(f)) * s;
      // Where (1 + r^2/g^2)^-2 times the peak falls below FAINT.
      const float q = std::sqrt(star.Glow / FAINT);
      // The formula above solved for r: at scale 1 a flux of 4 has Glow 0.24 and GlowRadius 2.2,
      // so q = 12.65 and the reach is about 7.5 pixels.
      star.GlowReach = std::max(2.0f, star.GlowRadius * std::sqrt(std::max(q - 1.0f, 0.0f)));
    }
    if (f > 25.0f) {
      star.Spike = 0.02f * f;
      star.SpikeLength = 1.6f * std::sqrt(f) * s;
      star.SpikeReach = Spike_Reach(star.Spike, star.SpikeLength);
    }
    // Keeps one bright star from lighting most of the picture. The added 2 leaves room for the
    // core however low the picture is.
    const float limit = 0.25f * scene.Height + 2.0f;
    star.GlowReach = std::min(star.GlowReach, limit);
    star.SpikeReach = std::min(star.SpikeReach, limit);
    const float reach = std::max(star.GlowReach, star.SpikeReach);
    star.X0 = Clamp_Side(x - reach, scene.Width - 1);
    star.X1 = Clamp_Side(x + reach, scene.Width - 1);
    star.Y0 = Clamp_Side(y - reach, scene.Height - 1);
    star.Y1 = Clamp_Side(y + reach, scene.Height - 1);
  }
}

void Make_Suns(SScene& scene, const SDeepFieldSettings& settings, CRandomSequence& random)
{
  // One deep-field sun for every twelve of the classic count: 24 gives a target of 2 and so one or
  // two suns. A target of 1 may still give none.
  const int target = Round_To_Int(Sun_Target_Count(settings.Suns) / 12.0);
  if (target <= 0) {
    return;
  }
  const int count = random.Int(target / 2, target);
  float scene_color[3];
  if (settings.SunScheme == COLOR_SCHEME_CHOSEN) {
    Color_From_Reference(settings.SunColor, scene_color);
    Normalise_Peak(scene_color);
  } else {
    Random_Star_Color(random, scene_color);
  }
  const float s = scene.Scale;
  const float cx = scene.Width * 0.5f;
  const float cy = scene.Height * 0.5f;
  for (int i = 0; i < count; i++) {
    // Zeroed, so that ring and ghosts are absent unless the flare branch fills them.
    SSun sun = {};
    float color[3] = {scene_color[0], scene_color[1], scene_color[2]};
    if (settings.SunScheme == COLOR_SCHEME_MIXTURE) {
      Random_Star_Color(random, color);
    }
    sun.X = Range(random, 0.05, 0.95) * scene.Width;
    sun.Y = Range(random, 0.05, 0.95) * scene.Height;
    // Either scheme's colour arrives with its largest channel at 1, or black if black was chosen.
    for (int c = 0; c < 3; c++) {
      sun.Rgb[c] = color[c];
    }
    // One draw sets core, glow, halo and spikes together, so a large sun is also a bright one.
    const float size = Range(random, 0.5, 1.0);
    sun.CoreRadius = (2.0f + 4.0f * size) * s;
    sun.Core = 30.0f * size;
    sun.Glow = 2.5f * size;
    sun.GlowRadius = (6.0f + 14.0f * size) * s;
    sun.Halo = 0.03f + 0.03f * size;
    sun.HaloRadius = (40.0f + 60.0f * size) * s;
    sun.Spike = 0.6f + 1.2f * size;
    sun.SpikeLength = (30.0f + 50.0f * size) * s;
    sun.SpikeReach = std::min(Spike_Reach(sun.Spike, sun.SpikeLength), 2.0f * scene.Height);
    // The glow (peak / q^1.5) and the halo (peak / q^2) below FAINT.
    float glow_q = 1.0f;
    // Solved in steps, with q = 1 + r^2 / radius^2. A full-size sun has Glow 2.5 and stops at q =
    // 169, a reach of about 13 glow radii.
    while (sun.Glow / (glow_q * std::sqrt(glow_q)) > FAINT) {
      glow_q *= 1.25f;
    }
    // size is at least 0.5, so Halo is at least 0.045 and the inner root at least 5.4: the value
    // under the outer root stays positive.
    sun.BodyReach = std::max(sun.GlowRadius * std::sqrt(glow_q - 1.0f),
                             sun.HaloRadius * std::sqrt(std::sqrt(sun.Halo / FAINT) - 1.0f));
    // The draws in this branch shift the suns that follow. Clouds and galaxies are drawn earlier
    // and stars have their own sequence, so the flare setting leaves those alone.
    if (settings.Flares) {
      sun.Ring = 0.05f + 0.05f * size;
      sun.RingRadius = sun.CoreRadius * Range(random, 9.0, 16.0);
      sun.RingWidth = Range(random, 1.5, 3.5) * s;
      sun.GhostCount = random.Int(2, MAX_GHOSTS);
      for (int g = 0; g < sun.GhostCount; g++) {
        SGhost& ghost = sun.Ghosts[g];
        // A place on the line through the sun and the picture's centre: 1 would be the sun, 0 is
        // the centre, and below 0 lies the far side. With the centre at x = 960 and a sun at 1440,
        // t = -1 puts the ghost at 480.
        const float t = Range(random, -1.3, 0.5);
        ghost.X = cx + t * (sun.X - cx);
        ghost.Y = cy + t * (sun.Y - cy);
        ghost.Radius = Range(random, 6.0, 40.0) * s;
        float tint[3];
        Random_Star_Color(random, tint);
        const float a = Range(random, 0.01, 0.04);
        for (int c = 0; c < 3; c++) {
          ghost.Rgb[c] = a * (0.5f * tint[c] + 0.5f * color[c]);
        }
      }
    }
    if (sun.Ring > 0.0f) {
      // Twelve widths off the ring its light is divided by 145^2, far below FAINT. Without this
      // the body's box could cut the ring off.
      sun.BodyReach = std::max(sun.BodyReach, sun.RingRadius + 12.0f * sun.RingWidth);
    }
    scene.Suns.push_back(sun);
  }
}

// Multiplies uniform draws until the product falls to exp(-mean) and returns how many extra draws
// that took. With mean 1 the limit is 0.368, and the draws 0.8, 0.6, 0.5 give 2. The cap bounds
// both the result and the loop.
int Poisson(CRandomSequence& random, double mean, int cap)
{
  const double limit = Deep_Exp(-mean);
  double product = random.Range(0.0, 1.0);
  int k = 0;
  while (product > limit && k < cap) {
    product *= random.Range(0.0, 1.0);
    k++;
  }
  return k;
}

void Make_Galaxies(SScene& scene, const SDeepFieldSettings& settings, CRandomSequence& random)
{
  float factor = settings.Galaxies;
  // The negated test also turns a NaN away.
  if (!(factor > 0.0f)) {
    return;
  }
  factor = std::min(factor, 1.0f);
  const double f4 = static_cast<double>(factor) * factor * factor * factor;
  // The fourth power leaves low settings sparse and lifts the top end: a factor of 0.5 gives a
  // mean of 1.4, and 1 gives 6.3.
  const int count = Poisson(random, 2.3 * factor + 4.0 * f4, MAX_GALAXIES);
  const float s = scene.Scale;
  for (int i = 0; i < count; i++) {
    SGalaxy g = {};
    g.X = Range(random, 0.04, 0.96) * scene.Width;
    g.Y = Range(random, 0.04, 0.96) * scene.Height;
    const float u = Range(random, 0.0, 1.0);
    // Squaring u favours small galaxies: half of them have a radius of at most 22 at scale 1,
    // while the largest reach 52.
    g.Radius = (12.0f + 40.0f * u * u) * s;
    const float angle = Range(random, 0.0, DEEP_PI);
    g.Cos = Deep_Cos(angle);
    g.Sin = Deep_Sin(angle);
    g.Spiral = random.Range(0.0, 1.0) < 0.7;
    // Spirals may lie almost edge-on, the others stay rounder. Either choice takes one draw.
    g.AxisRatio = g.Spiral ? Range(random, 0.15, 1.0) : Range(random, 0.45, 1.0);
    g.Arms = random.Int(2, 3);
    g.Winding = Range(random, 2.0, 4.5);
    g.Phase = Range(random, 0.0, 2.0 * DEEP_PI);
    g.Brightness = Range(random, 0.5, 1.6);
    // Drawn either way, so that the dust alone differs between the two settings.
    g.Dust = Range(random, 0.5, 1.5) * (settings.DarkPatches ? 1.0f : 0.0f);
    g.Seed = Draw_Seed(random);
    const float reach = g.Radius * 1.6f;
    g.X0 = Clamp_Side(g.X - reach, scene.Width - 1);
    g.X1 = Clamp_Side(g.X + reach, scene.Width - 1);
    g.Y0 = Clamp_Side(g.Y - reach, scene.Height - 1);
    g.Y1 = Clamp_Side(g.Y + reach, scene.Height - 1);
    scene.Galaxies.push_back(g);
  }
}

// Each cloud weighs its lines differently: one glows mostly in hydrogen,
// another in oxygen.
void Set_Cloud_Palette(SCloud& cloud, const SPalette& palette, float strength, const float lines[3])
{
  for (int c = 0; c < 3; c++) {
    cloud.Hydrogen[c] = palette.Hydrogen[c] * lines[0];
    cloud.Oxygen[c] = palette.Oxygen[c] * lines[1];
    cloud.Sulphur[c] = palette.Sulphur[c] * lines[2];
  }
  cloud.Strength = strength;
}

void Make_Clouds(SScene& scene, const SDeepFieldSettings& settings, CRandomSequence& random)
{
  const int target = Nebula_Target_Count(settings.Nebulae);
  // For example, a target of 1 gives one cloud and a target of 20 gives 14.
  const int count = target > 0 ? target * 2 / 3 + 1 : 0;
  scene.HasNebula = count > 0;
  scene.HasDust = count > 0 && settings.DarkPatches;
  // The dust values are drawn whether or not dust is shown, so the dark-patch setting does not
  // move the clouds, galaxies and suns drawn afterwards.
  scene.NoiseSeed = Draw_Seed(random);
  scene.NoiseScale = Range(random, 1.8, 3.0);
  scene.Warp = Range(random, 0.12, 0.35);
  scene.DustAmount = Range(random, 1.2, 2.4);
  scene.DustCover = Range(random, -0.1, 0.15);
  if (count == 0) {
    return;
  }
  const bool night = settings.Hour < 7 || settings.Hour > 17;
  // Applied to the table palettes alone; a colour the user chose keeps its full strength at night.
  const float dim = night ? 0.75f : 1.0f;
  const float aspect = static_cast<float>(scene.Width) / scene.Height;
  // Drawn for each scheme but used just by the random one, where all clouds share it. Other
  // unchosen schemes draw an index per cloud.
  const int scene_palette = random.Int(0, PALETTE_COUNT - 1);
  for (int i = 0; i < count; i++) {
    SCloud cloud = {};
    // Centres may lie a tenth of the height outside the picture, so gas can also enter from its
    // edges.
    cloud.X = Range(random, -0.1, aspect + 0.1);
    cloud.Y = Range(random, -0.1, 1.1);
    cloud.RadiusX = Range(random, 0.45, 1.0) * (0.7f + 0.3f * aspect);
    cloud.RadiusY = cloud.RadiusX * Range(random, 0.45, 1.0);
    const float angle = Range(random, 0.0, DEEP_PI);
    cloud.Cos = Deep_Cos(angle);
    cloud.Sin = Deep_Sin(angle);
    const float strength = Range(random, 1.0, 1.8);
    float lines[3];
    lines[0] = Range(random, 0.35, 1.2);
    lines[1] = Range(random, 0.2, 3.0);
    lines[2] = Range(random, 0.2, 1.6);
    if (settings.NebulaScheme == COLOR_SCHEME_CHOSEN) {
      float chosen[3];
      Color_From_Reference(settings.NebulaColor, chosen);
      Normalise_Peak(chosen);
      SPalette palette;
      for (int c = 0; c < 3; c++) {
        palette.Hydrogen[c] = chosen[c];
        // Oxygen goes three tenths of the way to white and sulphur is a darker shade, so one
        // chosen colour still gives some variety: a channel of 0.5 becomes 0.65 and 0.4.
        palette.Oxygen[c] = chosen[c] + 0.3f * (1.0f - chosen[c]);
        palette.Sulphur[c] = 0.8f * chosen[c];
      }
      Set_Cloud_Palette(cloud, palette, strength, lines);
    } else {
      const int index = settings.NebulaScheme == COLOR_SCHEME_RANDOM
                            ? scene_palette
                            : random.Int(0, PALETTE_COUNT - 1);
      Set_Cloud_Palette(cloud, PALETTES[index], strength * dim, lines);
    }
    scene.Clouds.push_back(cloud);
  }
}

// The nebula and its dust at one point, in picture-height units.
void Nebula_Point(const SScene& scene, float px, float py, float out[4])
{
  const uint32_t seed = scene.NoiseSeed;
  const float f = scene.NoiseScale;
  const float x = px * f;
  const float y = py * f;
  // Two noise fields push the sampling point about before the gas is read, which bends it into
  // swirls. The different offsets and seeds keep the fields from repeating one another.
  const float wx = Fractal_Noise(x + 3.1f, y - 7.7f, 4, 0.5f, seed + 11u);
  const float wy = Fractal_Noise(x - 5.3f, y + 1.9f, 4, 0.5f, seed + 23u);
  const float qx = x + scene.Warp * 2.2f * wx;
  const float qy = y + scene.Warp * 2.2f * wy;
  const float body = Fractal_Noise(qx, qy, 7, 0.64f, seed + 37u);
  const float strands = Ridged_Noise(qx * 2.6f + 2.3f, qy * 2.6f - 4.1f, 6, seed + 53u);
  // Oxygen glows in its own regions, nearer the hot middle of a cloud.
  const float hot = Fractal_Noise(x * 0.7f + 9.0f, y * 0.7f - 3.0f, 3, 0.5f, seed + 61u);
  float rgb[3] = {0.0f, 0.0f, 0.0f};
  float cover = 0.0f;
  for (const SCloud& cloud : scene.Clouds) {
    // The same displacement moves the cloud's outline, so the ellipse does not show as a clean
    // curve.
    const float dx = px - cloud.X + 0.3f * wx;
    const float dy = py - cloud.Y + 0.3f * wy;
    const float u = (dx * cloud.Cos + dy * cloud.Sin) / cloud.RadiusX;
    const float v = (dy * cloud.Cos - dx * cloud.Sin) / cloud.RadiusY;
    const float q = u * u + v * v;
    if (q >= 1.0f) {
      continue;
    }
    // Falls smoothly from 1 at the centre to 0 at the outline; it scales all three lines below, so
    // a cloud fades out without an edge.
    const float e = (1.0f - q) * (1.0f - q);
    cover += e;
    float d = body * 2.2f + e * 0.8f - 0.45f;
    // Presses thin gas down and leaves dense gas nearly linear: 0.4 becomes 0.2, while 2 becomes
    // 1.67.
    d = d > 0.0f ? d * d / (0.4f + d) : 0.0f;
    const float s2 = strands * strands;
    const float s4 = s2 * s2;
    // A faint glow fills the whole cloud; brighter gas and filaments on top.
    float haze = body + 0.55f;
    haze = haze > 0.0f ? haze * 0.07f : 0.0f;
    // The fourth power of the strands narrows them to filaments, and the sixth power used for
    // sulphur narrows them further.
    const float hydrogen = e * (haze + 0.28f * d + 0.55f * s4 * (0.3f + d));
    float o = hot * 2.5f + e - 0.4f;
    o = o > 0.0f ? o : 0.0f;
    const float oxygen = e * o * (0.12f * d + 0.25f * s4) * 0.9f;
    const float sulphur = e * s4 * s2 * 0.35f;
    for (int c = 0; c < 3; c++) {
      rgb[c] += cloud.Strength * (cloud.Hydrogen[c] * hydrogen + cloud.Oxygen[c] * oxygen +
                                  cloud.Sulphur[c] * sulphur);
    }
  }
  float depth = 0.0f;
  if (scene.HasDust) {
    const float dust = Fractal_Noise(qx * 0.9f + 11.0f, qy * 0.9f + 7.0f, 4, 0.55f, seed + 71u);
    const float lanes = Ridged_Noise(qx * 1.3f - 6.0f, qy * 1.3f + 2.0f, 4, seed + 89u);
    float thick = dust - scene.DustCover;
    thick = thick > 0.0f ? thick * 4.0f : 0.0f;
    const float l2 = lanes * lanes;
    const float lane = l2 * l2 * l2 * (dust > -0.25f ? 1.0f : 0.0f);
    // Dust is not confined to the clouds: where cover is 0 it keeps a weight of 0.35, which rises
    // to 1.35 inside. The cap stops overlapping clouds from thickening it without end.
    depth = scene.DustAmount * (thick + 2.5f * lane) * (0.35f + std::min(cover, 1.0f));
  }
  out[0] = rgb[0];
  out[1] = rgb[1];
  out[2] = rgb[2];
  out[3] = depth;
}

void Make_Nebula_Grid(SScene& scene)
{
  if (!scene.HasNebula) {
    return;
  }
  // Costly noise is computed on about 360 grid rows however tall the picture is: 1080 rows give a
  // cell of 3 pixels and 2160 give 6. Small pictures use every pixel.
  scene.Cell = std::max(1, Round_To_Int(scene.Height / 360.0));
  // Rounded up, plus three points so that interpolation can read the point after the last cell. A
  // width of 1920 with cell 3 gives 643 points, of which Fill_Nebula reads up to number 641.
  scene.GridWidth = (scene.Width + scene.Cell - 1) / scene.Cell + 3;
  scene.GridHeight = (scene.Height + scene.Cell - 1) / scene.Cell + 3;
  scene.Grid.reset(new float[static_cast<size_t>(scene.GridWidth) * scene.GridHeight * 4]);
  const float unit = 1.0f / scene.Height;
  Parallel_For(scene.GridHeight, [&scene, unit](int j, int) {
    float* row = scene.Grid.get() + static_cast<size_t>(j) * scene.GridWidth * 4;
    // Grid point 1 lies on the picture's edge and point 0 one cell outside it. Fill_Nebula adds
    // the same 1, so both must change together.
    const float py = static_cast<float>((j - 1) * scene.Cell) * unit;
    for (int i = 0; i < scene.GridWidth; i++) {
      const float px = static_cast<float>((i - 1) * scene.Cell) * unit;
      Nebula_Point(scene, px, py, row + i * 4);
    }
  });
}

// The light of one band of rows, and the dust's transmission.
// Float blocks that every use fills completely: never cleared first.
struct SFloats {
  std::unique_ptr<float[]> Values;
  size_t Size = 0;
  void Reserve(size_t size)
  {
    // Grows but does not shrink, and the old values are lost when it grows. Size changes after the
    // allocation has succeeded, so a failure leaves the block and its size in step.
    if (Size < size) {
      Values.reset(new float[size]);
      Size = size;
    }
  }
  float* data() const { return Values.get(); }
  float& operator[](size_t i) const { return Values[i]; }
};

// Y0 is a multiple of BAND_ROWS, which Add_Stars relies on to find the band's star list. Rows is
// smaller than BAND_ROWS in the last band when the height does not divide evenly.
struct SBand {
  int Y0;
  int Rows;
  SFloats Light;  // red, green, blue per pixel
  SFloats Through;
};

void Add_Star_Core(const SScene& scene, const SStar& star, SBand& band)
{
  const int cx = static_cast<int>(star.X);
  const int cy = static_cast<int>(star.Y);
  const float inv = 1.0f / (star.Alpha * star.Alpha);
  // The weights are computed for the whole 5 x 5 block, even where it leaves the band or the
  // picture. Two bands that share a star thus use the same norm, and no seam shows between them.
  float weights[5][5];
  float sum = 0.0f;
  for (int j = 0; j < 5; j++) {
    const float dy = static_cast<float>(cy + j - 2) + 0.5f - star.Y;
    for (int i = 0; i < 5; i++) {
      const float dx = static_cast<float>(cx + i - 2) + 0.5f - star.X;
      const float q = 1.0f + (dx * dx + dy * dy) * inv;
      const float w = 1.0f / (q * q * q);
      weights[j][i] = w;
      sum += w;
    }
  }
  // Makes the 25 weights add up to 1, so a star's total light does not depend on where in its
  // pixel it lies.
  const float norm = 1.0f / sum;
  for (int j = 0; j < 5; j++) {
    const int y = cy + j - 2;
    if (y < band.Y0 || y >= band.Y0 + band.Rows) {
      continue;
    }
    float* row = band.Light.data() + static_cast<size_t>(y - band.Y0) * scene.Width * 3;
    for (int i = 0; i < 5; i++) {
      const int x = cx + i - 2;
      if (x < 0 || x >= scene.Width) {
        continue;
      }
      const float w = weights[j][i] * norm;
      row[x * 3] += w * star.Rgb[0];
      row[x * 3 + 1] += w * star.Rgb[1];
      row[x * 3 + 2] += w * star.Rgb[2];
    }
  }
}

// Four thin rays along the picture's spike axes: bright near the star,
// fading with distance.
float Spike_Light(const SScene& scene, float dx, float dy, float length)
{
  // Turns the offset into the spike axes. Each term of the sum is one line of two opposite rays:
  // along a line the light is 1/8 after one length, and at the centre the two lines add up to 2.
  const float u = dx * scene.SpikeCos + dy * scene.SpikeSin;
  const float v = dy * scene.SpikeCos - dx * scene.SpikeSin;
  const float au = std::fabs(u);
  const float av = std::fabs(v);
  const float across_v = 1.0f + v * v * 2.5f;
  const float across_u = 1.0f + u * u * 2.5f;
  const float along_u = 1.0f + au / length;
  const float along_v = 1.0f + av / length;
  return 1.0f / (across_v * across_v * along_u * along_u * along_u) +
         1.0f / (across_u * across_u * along_v * along_v * along_v);
}

// Farther off both axes than this the spikes add nothing a byte shows.
const float SPIKE_STRIP = 12.0f;

// The x range of row offset dy within SPIKE_STRIP of the line through the
// origin along (c, s); false when the row misses the strip.
bool Strip_Range(float c, float s, float dy, float reach, float* low, float* high)
{
  // Distance from the line: dy c - dx s.
  if (std::fabs(s) < 1.0e-4f) {
    // The line is nearly level, and dividing by s would blow up. The whole row is then either
    // inside the strip or outside it.
    if (std::fabs(dy * c) >= SPIKE_STRIP) {
      return false;
    }
    *low = -reach;
    *high = reach;
    return true;
  }
  // The two places where the distance equals the strip's half width. For an upright line, c = 0
  // and s = 1, they are -12 and 12. A negative s swaps them, hence the min and max below.
  const float a = (dy * c - SPIKE_STRIP) / s;
  const float b = (dy * c + SPIKE_STRIP) / s;
  *low = std::max(std::min(a, b), -reach);
  *high = std::min(std::max(a, b), reach);
  return *low <= *high;
}

// The four spikes of a light at (cx, cy), only where they lie.
void Add_Spikes(const SScene& scene, SBand& band, float cx, float cy, float peak, float length,
                float reach, const float color[3])
{
  const int y0 = std::max(Clamp_Side(cy - reach, scene.Height - 1), band.Y0);
  const int y1 = std::min(Clamp_Side(cy + reach, scene.Height - 1), band.Y0 + band.Rows - 1);
  for (int y = y0; y <= y1; y++) {
    float* row = band.Light.data() + static_cast<size_t>(y - band.Y0) * scene.Width * 3;
    const float dy = static_cast<float>(y) + 0.5f - cy;
    // One line along (cos, sin), the other along (-sin, cos).
    float low[2];
    float high[2];
    const bool first = Strip_Range(scene.SpikeCos, scene.SpikeSin, dy, reach, &low[0], &high[0]);
    const bool second = Strip_Range(-scene.SpikeSin, scene.SpikeCos, dy, reach, &low[1], &high[1]);
    // An empty range, from above to, for a line that misses this row.
    int from[2] = {1, 1};
    int to[2] = {0, 0};
    if (first) {
      // One pixel of slack on each side, so that cutting to whole pixels loses no part of the
      // strip.
      from[0] = Clamp_Side(cx + low[0] - 1.0f, scene.Width - 1);
      to[0] = Clamp_Side(cx + high[0] + 1.0f, scene.Width - 1);
    }
    if (second) {
      from[1] = Clamp_Side(cx + low[1] - 1.0f, scene.Width - 1);
      to[1] = Clamp_Side(cx + high[1] + 1.0f, scene.Width - 1);
    }
    // Each pixel once, even where the strips cross.
    for (int x = 0; x < scene.Width;) {
      const bool in0 = x >= from[0] && x <= to[0];
      const bool in1 = x >= from[1] && x <= to[1];
      if (!in0 && !in1) {
        // Jumps over the dark gap to the nearest strip that starts further right, or to the row's
        // end. With strips 100..120 and 300..310, x goes from 0 to 100, from 121 to 300 and from
        // 311 to the end. next is greater than x, so the loop moves on.
        int next = scene.Width;
        if (from[0] > x && from[0] <= to[0]) {
          next = std::min(next, from[0]);
        }
        if (from[1] > x && from[1] <= to[1]) {
          next = std::min(next, from[1]);
        }
        x = next;
        continue;
      }
      const float dx = static_cast<float>(x) + 0.5f - cx;
      const float light = peak * Spike_Light(scene, dx, dy, length);
      row[x * 3] += light * color[0];
      row[x * 3 + 1] += light * color[1];
      row[x * 3 + 2] += light * color[2];
      x++;
    }
  }
}

void Add_Star_Halo(const SScene& scene, const SStar& star, SBand& band)
{
  float color[3];
  // Rgb and the glow and spike peaks all include the star's flux. Dividing by the luminance leaves
  // the hue, so the flux does not count twice.
  const float luminance = 0.2126f * star.Rgb[0] + 0.7152f * star.Rgb[1] + 0.0722f * star.Rgb[2];
  for (int c = 0; c < 3; c++) {
    color[c] = star.Rgb[c] / luminance;
  }
  if (star.Glow > 0.0f) {
    const int y0 = std::max(Clamp_Side(star.Y - star.GlowReach, scene.Height - 1), band.Y0);
    const int y1 =
        std::min(Clamp_Side(star.Y + star.GlowReach, scene.Height - 1), band.Y0 + band.Rows - 1);
    const int x0 = Clamp_Side(star.X - star.GlowReach, scene.Width - 1);
    const int x1 = Clamp_Side(star.X + star.GlowReach, scene.Width - 1);
    const float inv_glow = 1.0f / (star.GlowRadius * star.GlowRadius);
    for (int y = y0; y <= y1; y++) {
      float* row = band.Light.data() + static_cast<size_t>(y - band.Y0) * scene.Width * 3;
      const float dy = static_cast<float>(y) + 0.5f - star.Y;
      for (int x = x0; x <= x1; x++) {
        const float dx = static_cast<float>(x) + 0.5f - star.X;
        const float q = 1.0f + (dx * dx + dy * dy) * inv_glow;
        const float light = star.Glow / (q * q);
        row[x * 3] += light * color[0];
        row[x * 3 + 1] += light * color[1];
        row[x * 3 + 2] += light * color[2];
      }
    }
  }
  if (star.Spike > 0.0f) {
    Add_Spikes(scene, band, star.X, star.Y, star.Spike, star.SpikeLength, star.SpikeReach, color);
  }
}

void Add_Stars(const SScene& scene, SBand& band, bool front)
{
  // The list keeps star order, so the float sums, and with them the bytes, do not depend on which
  // thread takes the band.
  for (int index : scene.BandStars[static_cast<size_t>(band.Y0 / BAND_ROWS)]) {
    const SStar& star = scene.Stars[static_cast<size_t>(index)];
    if (star.Front != front) {
      continue;
    }
    Add_Star_Core(scene, star, band);
    if (star.Glow > 0.0f || star.Spike > 0.0f) {
      Add_Star_Halo(scene, star, band);
    }
  }
}

// Linear-light tints, which may exceed 1: a warm bulge, a bluish disk and pink knots in the arms.
const float BULGE_RGB[3] = {1.25f, 0.93f, 0.62f};
const float DISK_RGB[3] = {0.78f, 0.98f, 1.45f};
const float KNOT_RGB[3] = {1.6f, 0.55f, 0.85f};

void Add_Galaxy(const SScene& scene, const SGalaxy& g, SBand& band)
{
  const int y0 = std::max(g.Y0, band.Y0);
  const int y1 = std::min(g.Y1, band.Y0 + band.Rows - 1);
  const float inv_radius = 1.0f / g.Radius;
  for (int y = y0; y <= y1; y++) {
    float* row = band.Light.data() + static_cast<size_t>(y - band.Y0) * scene.Width * 3;
    const float dy = static_cast<float>(y) + 0.5f - g.Y;
    for (int x = g.X0; x <= g.X1; x++) {
      const float dx = static_cast<float>(x) + 0.5f - g.X;
      // Into the galaxy's plane: along its major axis, and the minor axis stretched back.
      const float major = (dx * g.Cos + dy * g.Sin) * inv_radius;
      const float minor = (dy * g.Cos - dx * g.Sin) * inv_radius;
      const float pv = minor / g.AxisRatio;
      const float r2 = major * major + pv * pv;
      // The fade factors below reach 0 at this same 2.6, so the cut leaves no visible rim. Change
      // them together.
      if (r2 > 2.6f) {
        continue;
      }
      const float r = std::sqrt(r2);
      float light[3];
      if (g.Spiral) {
        const float qb = 1.0f + r2 * 60.0f;
        const float bulge = 1.6f / (qb * qb);
        const float disk = Transmission(r * 4.0f) * (1.0f - r2 / 2.6f);
        const float theta = Deep_Atan2(pv, major);
        // A logarithmic spiral: an arm's angle grows with the logarithm of the radius. The 0.05
        // keeps the logarithm finite at the centre.
        const float wind = g.Winding * Deep_Log(r + 0.05f);
        const float wave =
            0.5f + 0.5f * Deep_Cos(static_cast<float>(g.Arms) * (theta - wind) + g.Phase);
        // The cube narrows the arms: halfway up the wave, 0.5 becomes 0.125. The lane below is the
        // same wave shifted by 0.9 radians, so the dust runs beside the arm and not on it.
        const float arm = wave * wave * wave;
        const float lane =
            0.5f + 0.5f * Deep_Cos(static_cast<float>(g.Arms) * (theta - wind) + g.Phase + 0.9f);
        const float clump = Gradient_Noise(major * 9.0f, pv * 9.0f, g.Seed);
        // Bright knots need both a strong clump of noise and an arm; between the arms the factor
        // arm takes them away.
        const float knots = clump > 0.45f ? (clump - 0.45f) * 4.0f * arm : 0.0f;
        const float l4 = lane * lane * lane * lane;
        // Edge-on disks show their dust as a lane along the major axis.
        const float edge = (1.0f - g.AxisRatio) * Transmission(std::fabs(minor) * 30.0f);
        const float through =
            Transmission(g.Dust * (1.6f * l4 * disk * 4.0f + 3.0f * edge * disk * 4.0f));
        // The dust's factor through applies to disk and knots, while the bulge shines undimmed.
        for (int c = 0; c < 3; c++) {
          light[c] = g.Brightness * (bulge * BULGE_RGB[c] +
                                     through * disk * (0.35f + 1.6f * arm) * DISK_RGB[c] * 0.6f +
                                     through * disk * knots * KNOT_RGB[c]);
        }
      } else {
        const float q = 1.0f + r2 * 40.0f;
        const float core = 1.0f / (q * std::sqrt(q));
        const float fade = 1.0f - r2 / 2.6f;
        for (int c = 0; c < 3; c++) {
          light[c] = g.Brightness * 1.5f * core * fade * BULGE_RGB[c];
        }
      }
      row[x * 3] += light[0];
      row[x * 3 + 1] += light[1];
      row[x * 3 + 2] += light[2];
    }
  }
}

void Add_Suns(const SScene& scene, SBand& band)
{
  const int last = band.Y0 + band.Rows - 1;
  for (const SSun& sun : scene.Suns) {
    const float inv_core = 1.0f / (sun.CoreRadius * sun.CoreRadius);
    const float inv_glow = 1.0f / (sun.GlowRadius * sun.GlowRadius);
    const float inv_halo = 1.0f / (sun.HaloRadius * sun.HaloRadius);
    // Without flares the width is 0, and this avoids the division; the test of Ring below then
    // skips the ring.
    const float inv_ring = sun.RingWidth > 0.0f ? 1.0f / (sun.RingWidth * sun.RingWidth) : 0.0f;
    const int y0 = std::max(Clamp_Side(sun.Y - sun.BodyReach, scene.Height - 1), band.Y0);
    const int y1 = std::min(Clamp_Side(sun.Y + sun.BodyReach, scene.Height - 1), last);
    const int x0 = Clamp_Side(sun.X - sun.BodyReach, scene.Width - 1);
    const int x1 = Clamp_Side(sun.X + sun.BodyReach, scene.Width - 1);
    for (int y = y0; y <= y1; y++) {
      float* row = band.Light.data() + static_cast<size_t>(y - band.Y0) * scene.Width * 3;
      const float dy = static_cast<float>(y) + 0.5f - sun.Y;
      for (int x = x0; x <= x1; x++) {
        const float dx = static_cast<float>(x) + 0.5f - sun.X;
        const float r2 = dx * dx + dy * dy;
        const float qc = 1.0f + r2 * inv_core;
        const float qc2 = qc * qc;
        // The core is white hot: its colour shows only where it fades.
        const float core = sun.Core / (qc2 * qc2);
        const float qg = 1.0f + r2 * inv_glow;
        const float qh = 1.0f + r2 * inv_halo;
        float tinted = sun.Glow / (qg * std::sqrt(qg)) + sun.Halo / (qh * qh);
        if (sun.Ring > 0.0f) {
          const float d = std::sqrt(r2) - sun.RingRadius;
          const float qr = 1.0f + d * d * inv_ring;
          tinted += sun.Ring / (qr * qr);
        }
        row[x * 3] += core + tinted * sun.Rgb[0];
        row[x * 3 + 1] += core + tinted * sun.Rgb[1];
        row[x * 3 + 2] += core + tinted * sun.Rgb[2];
      }
    }
    Add_Spikes(scene, band, sun.X, sun.Y, sun.Spike, sun.SpikeLength, sun.SpikeReach, sun.Rgb);
    for (int k = 0; k < sun.GhostCount; k++) {
      const SGhost& ghost = sun.Ghosts[k];
      const int gy0 = std::max(Clamp_Side(ghost.Y - ghost.Radius, scene.Height - 1), band.Y0);
      const int gy1 = std::min(Clamp_Side(ghost.Y + ghost.Radius, scene.Height - 1), last);
      const int gx0 = Clamp_Side(ghost.X - ghost.Radius, scene.Width - 1);
      const int gx1 = Clamp_Side(ghost.X + ghost.Radius, scene.Width - 1);
      const float inv = 1.0f / (ghost.Radius * ghost.Radius);
      for (int y = gy0; y <= gy1; y++) {
        float* row = band.Light.data() + static_cast<size_t>(y - band.Y0) * scene.Width * 3;
        const float gy = static_cast<float>(y) + 0.5f - ghost.Y;
        for (int x = gx0; x <= gx1; x++) {
          const float gx = static_cast<float>(x) + 0.5f - ghost.X;
          const float t = (gx * gx + gy * gy) * inv;
          // The weight is 0.4 in the middle, about 0.66 at t = 0.5 and 0 at t = 1, so the disc
          // ends without a step.
          if (t < 1.0f) {
            // A soft disc, brightest towards its rim.
            const float w = (0.4f + 0.6f * t) * (1.0f - t * t * t * t);
            row[x * 3] += w * ghost.Rgb[0];
            row[x * 3 + 1] += w * ghost.Rgb[1];
            row[x * 3 + 2] += w * ghost.Rgb[2];
          }
        }
      }
    }
  }
}

// Emission and dust of every pixel of the band, from the grid.
void Fill_Nebula(const SScene& scene, SBand& band)
{
  const size_t pixels = static_cast<size_t>(scene.Width) * band.Rows;
  // Sets every value rather than adding, because the buffers are not cleared and may still hold
  // another band. Through must be 1 where there is no nebula.
  for (size_t p = 0; p < pixels; p++) {
    band.Light[p * 3] = scene.Background[0];
    band.Light[p * 3 + 1] = scene.Background[1];
    band.Light[p * 3 + 2] = scene.Background[2];
    band.Through[p] = 1.0f;
  }
  if (!scene.HasNebula) {
    return;
  }
  const float inv_cell = 1.0f / scene.Cell;
  for (int y = band.Y0; y < band.Y0 + band.Rows; y++) {
    // The pixel's centre in grid units, past the border point: with cell 3, row 0 gives 1.167, so
    // it lies 0.167 of the way from point row 1 to row 2.
    const float gy = (static_cast<float>(y) + 0.5f) * inv_cell + 1.0f;
    const int j = static_cast<int>(gy);
    const float fy = gy - static_cast<float>(j);
    const float* r0 = scene.Grid.get() + static_cast<size_t>(j) * scene.GridWidth * 4;
    const float* r1 = r0 + static_cast<size_t>(scene.GridWidth) * 4;
    float* light = band.Light.data() + static_cast<size_t>(y - band.Y0) * scene.Width * 3;
    float* through = band.Through.data() + static_cast<size_t>(y - band.Y0) * scene.Width;
    for (int x = 0; x < scene.Width; x++) {
      const float gx = (static_cast<float>(x) + 0.5f) * inv_cell + 1.0f;
      const int i = static_cast<int>(gx);
      const float fx = gx - static_cast<float>(i);
      float v[4];
      // Blends the four surrounding points, first along x and then along y. The dust is blended as
      // depth and turned into transmission afterwards.
      for (int c = 0; c < 4; c++) {
        const float a = r0[i * 4 + c] + fx * (r0[i * 4 + 4 + c] - r0[i * 4 + c]);
        const float b = r1[i * 4 + c] + fx * (r1[i * 4 + 4 + c] - r1[i * 4 + c]);
        v[c] = a + fy * (b - a);
      }
      light[x * 3] += v[0];
      light[x * 3 + 1] += v[1];
      light[x * 3 + 2] += v[2];
      through[x] = Transmission(v[3]);
    }
  }
}

void Render_Band(const SScene& scene, SBand& band, unsigned char* picture)
{
  Fill_Nebula(scene, band);
  Add_Stars(scene, band, false);
  for (const SGalaxy& galaxy : scene.Galaxies) {
    // Skips galaxies whose box misses the band; Add_Galaxy cuts the others to the band's rows.
    if (galaxy.Y1 >= band.Y0 && galaxy.Y0 < band.Y0 + band.Rows) {
      Add_Galaxy(scene, galaxy, band);
    }
  }
  // Dims all light so far, the background and the nebula's own glow included. Front stars and suns
  // come after this step and so stay at full strength.
  if (scene.HasDust) {
    const size_t pixels = static_cast<size_t>(scene.Width) * band.Rows;
    for (size_t p = 0; p < pixels; p++) {
      const float t = band.Through[p];
      band.Light[p * 3] *= t;
      band.Light[p * 3 + 1] *= t;
      band.Light[p * 3 + 2] *= t;
    }
  }
  Add_Stars(scene, band, true);
  Add_Suns(scene, band);
  const size_t values = static_cast<size_t>(scene.Width) * band.Rows * 3;
  unsigned char* out = picture + static_cast<size_t>(band.Y0) * scene.Width * 3;
  // Toned after everything is summed, since light adds up in linear values. Rows are packed
  // without fill bytes, and each band writes its own part of the picture.
  for (size_t v = 0; v < values; v++) {
    out[v] = Encode_Srgb(Filmic(band.Light[v]));
  }
}

}  // namespace

int Scene_Style()
{
  const int stored = SceneStyle.Get_Value();
  // A stored value that is neither of these two counts as the classic style.
  return stored == SCENE_STYLE_DEEP_FIELD || stored == SCENE_STYLE_TELESCOPE ? stored
                                                                             : SCENE_STYLE_CLASSIC;
}

float Galaxy_Factor()
{
  const float factor = FactorNumGalaxies.Get_Value();
  // A NaN fails both comparisons and so also gives the default.
  return factor >= 0.0f && factor <= 1.0f ? factor : DEFAULT_GALAXY_FACTOR;
}

SDeepFieldSettings Stored_Deep_Field_Settings()
{
  SDeepFieldSettings settings;
  settings.Stars = FactorNumStars.Get_Value();
  settings.Suns = FactorNumSuns.Get_Value();
  settings.Nebulae = FactorNumNebulae.Get_Value();
  settings.Galaxies = Galaxy_Factor();
  settings.SunScheme = SunColorEnum.Get_Value();
  settings.NebulaScheme = NebulaColorEnum.Get_Value();
  settings.SunColor = CustomSunColor.Get_Value();
  settings.NebulaColor = CustomNebulaColor.Get_Value();
  settings.Flares = ShowSunFlare.Get_Value();
  settings.DarkPatches = DarkPatchesInNebulae.Get_Value();
  // Read once with the settings, so the composition itself does not look at the clock.
  settings.Hour = Get_Local_Hour();
  return settings;
}

int Deep_Star_Target(float factor, int width, int height)
{
  // Keeps the density of stars equal across sizes: a classic count of 1000 gives 2600 stars at
  // 1920 x 1080 and 10400 at 3840 x 2160.
  const double area = static_cast<double>(width) * height / (1920.0 * 1080.0);
  const double target = Star_Target_Count(factor) * 2.6 * area;
  // Compared as a double before the cast, so a huge picture cannot overflow the int.
  return target < MAX_DEEP_STARS ? static_cast<int>(target) : MAX_DEEP_STARS;
}

// The caller provides width * height * 3 bytes at rgb, and every one of them is written.
void Compute_Deep_Field(const SDeepFieldSettings& settings, int width, int height,
                        unsigned char* rgb)
{
  QL_ASSERT(width > 0 && height > 0);
  SScene scene;
  scene.Width = width;
  scene.Height = height;
  // Below 540 rows the scale stays at 0.5, so glows and cores do not shrink to nothing.
  scene.Scale = std::max(0.5f, static_cast<float>(height) / 1080.0f);
  // Three draws of the scene's sequence, hashed, seed the composition's own
  // sequence and the stars': neighbouring seeds (a run of --count) start
  // sequences whose early draws differ as much as any others.
  const uint32_t origin = Draw_Seed(Scene_Random());
  CRandomSequence random(Deep_Hash(origin, 0x5EEDu, 1u));
  CRandomSequence star_random(Deep_Hash(origin, 0x5EEDu, 2u));
  // Six skies in ten have their spikes level and upright. A quarter turn covers all other cases,
  // because the four rays repeat every 90 degrees.
  const float spike_angle = random.Range(0.0, 1.0) < 0.6 ? 0.0f : Range(random, 0.0, 0.5 * DEEP_PI);
  scene.SpikeCos = Deep_Cos(spike_angle);
  scene.SpikeSin = Deep_Sin(spike_angle);
  scene.Background[0] = 0.0030f;
  scene.Background[1] = 0.0036f;
  scene.Background[2] = 0.0060f;
  // These three share one sequence, so their order is part of the result. The stars' own sequence
  // keeps them in place when the settings of the others change.
  Make_Clouds(scene, settings, random);
  Make_Galaxies(scene, settings, random);
  Make_Suns(scene, settings, random);
  Make_Stars(scene, settings, star_random);
  // Needs the clouds and noise values from Make_Clouds.
  Make_Nebula_Grid(scene);

  // Rounded up: 1080 rows make 34 bands, the last one of 24 rows.
  const int bands = (height + BAND_ROWS - 1) / BAND_ROWS;
  scene.BandStars.resize(static_cast<size_t>(bands));
  for (size_t i = 0; i < scene.Stars.size(); i++) {
    const SStar& star = scene.Stars[i];
    // A star is listed in each band its box touches, and every such band adds the part of its
    // light that falls on its own rows.
    for (int b = star.Y0 / BAND_ROWS; b <= star.Y1 / BAND_ROWS; b++) {
      scene.BandStars[static_cast<size_t>(b)].push_back(static_cast<int>(i));
    }
  }
  // One band's buffers per thread, reused for each band it takes.
  SBand slots[PARALLEL_SLOTS];
  Parallel_For(bands, [&scene, &slots, rgb, height](int b, int slot) {
    SBand& band = slots[slot];
    band.Y0 = b * BAND_ROWS;
    band.Rows = std::min(BAND_ROWS, height - band.Y0);
    // Reserved for a full band even when this one is shorter, so a thread's buffers are allocated
    // once.
    band.Light.Reserve(static_cast<size_t>(scene.Width) * BAND_ROWS * 3);
    band.Through.Reserve(static_cast<size_t>(scene.Width) * BAND_ROWS);
    Render_Band(scene, band, rgb);
  });
}
