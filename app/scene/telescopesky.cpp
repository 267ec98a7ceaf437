#include "telescopesky.h"

#include <algorithm>
#include <cmath>

#include "composition.h"
#include "deepmath.h"
#include "qlmath.h"

namespace {

// Most galaxies and suns one sky gets, whatever its settings.
const int MAX_SKY_GALAXIES = 12;
const int MAX_SKY_SUNS = 24;
// The default view's half extents on its image plane (tan 25 degrees wide,
// 9/16 of that high): suns and galaxies gather where the wallpaper looks.
const double VIEW_HALF_X = 0.4663;
const double VIEW_HALF_Y = 0.2623;
// Solid angle of the default view, steradians.
const double VIEW_SOLID_ANGLE = 0.45;

// Emission-line colours in linear light: hydrogen-alpha, oxygen-III and
// sulphur-II as colour photographs and narrow-band maps show them. No line
// mixes into khaki or olive: hydrogen stays red to pink, oxygen teal to blue.
struct SLinePalette {
  float Hydrogen[3];
  float Oxygen[3];
  float Sulphur[3];
  int Weight;  // how often it is chosen, of PALETTE_WEIGHTS
};

const SLinePalette LINE_PALETTES[] = {
    // hydrogen red with teal oxygen near the hot stars
    {{1.0f, 0.05f, 0.10f}, {0.05f, 0.60f, 0.72f}, {0.90f, 0.12f, 0.08f}, 30},
    // pink hydrogen (alpha with beta) and blue-white reflection light
    {{1.0f, 0.10f, 0.26f}, {0.25f, 0.45f, 1.0f}, {0.85f, 0.08f, 0.22f}, 20},
    // deep crimson with a little magenta
    {{0.92f, 0.04f, 0.10f}, {0.55f, 0.30f, 0.85f}, {0.75f, 0.05f, 0.18f}, 16},
    // red and teal in balance
    {{0.95f, 0.10f, 0.18f}, {0.06f, 0.75f, 0.90f}, {0.95f, 0.25f, 0.12f}, 14},
    // narrow band: sulphur gold, hydrogen amber, oxygen teal-blue
    {{1.0f, 0.42f, 0.08f}, {0.05f, 0.60f, 1.0f}, {1.0f, 0.22f, 0.04f}, 8},
    // oxygen-rich gas: teal with pink hydrogen at its edges
    {{0.95f, 0.22f, 0.45f}, {0.10f, 0.80f, 0.85f}, {0.55f, 0.20f, 0.75f}, 6},
    // a reflection nebula: blue scattered starlight, red hydrogen behind
    {{0.85f, 0.12f, 0.22f}, {0.30f, 0.55f, 1.0f}, {0.40f, 0.55f, 1.0f}, 6},
};
const int PALETTE_COUNT = static_cast<int>(sizeof(LINE_PALETTES) / sizeof(LINE_PALETTES[0]));

int Draw_Palette(CRandomSequence& random)
{
  int total = 0;
  for (const SLinePalette& p : LINE_PALETTES) {
    total += p.Weight;
  }
  int pick = random.Int(0, total - 1);
  for (int i = 0; i < PALETTE_COUNT; i++) {
    pick -= LINE_PALETTES[i].Weight;
    if (pick < 0) {
      return i;
    }
  }
  return 0;
}

float Range(CRandomSequence& random, double lower, double upper)
{
  return static_cast<float>(random.Range(lower, upper));
}

uint32_t Draw_Bits(CRandomSequence& random)
{
  uint32_t seed = static_cast<uint32_t>(random.Draw());
  seed = seed << 15 | static_cast<uint32_t>(random.Draw());
  return seed << 2 | static_cast<uint32_t>(random.Draw() & 3);
}

// A direction on the default view's image plane at (x, y), -1 deep.
SSkyDirection View_Direction(double x, double y)
{
  return Normalised({x, y, -1.0});
}

// A direction within the default view, a margin beyond its edges included.
SSkyDirection Direction_In_View(CRandomSequence& random, double margin)
{
  const double x = random.Range(-VIEW_HALF_X * margin, VIEW_HALF_X * margin);
  const double y = random.Range(-VIEW_HALF_Y * margin, VIEW_HALF_Y * margin);
  return View_Direction(x, y);
}

// A direction anywhere on the sphere, evenly.
SSkyDirection Direction_Anywhere(CRandomSequence& random)
{
  const double z = random.Range(-1.0, 1.0);
  const float phi = Range(random, 0.0, 2.0 * DEEP_PI);
  const double r = std::sqrt(std::max(0.0, 1.0 - z * z));
  return {r * Deep_Cos(phi), r * Deep_Sin(phi), z};
}

// A direction about angle radians from centre, towards a random side.
SSkyDirection Direction_Near(const SSkyDirection& centre, double angle, CRandomSequence& random)
{
  // Two axes across the centre direction.
  SSkyDirection up =
      std::fabs(centre.Y) < 0.9 ? SSkyDirection{0.0, 1.0, 0.0} : SSkyDirection{1.0, 0.0, 0.0};
  const double d = Dot(up, centre);
  SSkyDirection a = Normalised({up.X - d * centre.X, up.Y - d * centre.Y, up.Z - d * centre.Z});
  SSkyDirection b = {centre.Y * a.Z - centre.Z * a.Y, centre.Z * a.X - centre.X * a.Z,
                     centre.X * a.Y - centre.Y * a.X};
  const float phi = Range(random, 0.0, 2.0 * DEEP_PI);
  const double ca = Deep_Cos(phi) * angle;
  const double sa = Deep_Sin(phi) * angle;
  return Normalised({centre.X + ca * a.X + sa * b.X, centre.Y + ca * a.Y + sa * b.Y,
                     centre.Z + ca * a.Z + sa * b.Z});
}

void Color_Of_Reference(int reference, float rgb[3])
{
  const unsigned int bits = static_cast<unsigned int>(reference);
  const float c[3] = {static_cast<float>(bits & 0xFFu) / 255.0f,
                      static_cast<float>((bits >> 8) & 0xFFu) / 255.0f,
                      static_cast<float>((bits >> 16) & 0xFFu) / 255.0f};
  // Bytes are sRGB: roughly squared into linear light, then peak 1.
  float peak = 0.0f;
  for (int i = 0; i < 3; i++) {
    rgb[i] = c[i] * c[i];
    peak = std::max(peak, rgb[i]);
  }
  for (int i = 0; i < 3; i++) {
    rgb[i] = peak > 0.0f ? rgb[i] / peak : 1.0f;
  }
}

// A sun's colour: a hot or cool star, a little more saturated than a black
// body, as photographs show bright stars.
void Random_Sun_Color(CRandomSequence& random, float rgb[3])
{
  const float kelvin = Range(random, 3200.0, 16000.0);
  Blackbody_Color(kelvin, rgb);
}

void Make_Clouds(STelescopeSky& sky, const SDeepFieldSettings& settings, CRandomSequence& random)
{
  const int target = Nebula_Target_Count(settings.Nebulae);
  const int count = target > 0 ? target + 2 : 0;
  sky.HasGas = count > 0;
  sky.HasDust = count > 0 && settings.DarkPatches;
  sky.GasSeed = Draw_Bits(random);
  sky.DustSeed = Draw_Bits(random);
  sky.GasFrequency = Range(random, 2.2, 3.4);
  sky.DustFrequency = Range(random, 2.6, 4.2);
  sky.DustAmount = Range(random, 1.3, 2.6);
  sky.DustThreshold = Range(random, 0.08, 0.26);
  sky.Lanes = Range(random, 0.4, 1.0);
  if (count == 0) {
    return;
  }
  const bool night = settings.Hour < 7 || settings.Hour > 17;
  const float dim = night ? 0.75f : 1.0f;
  const int sky_palette = Draw_Palette(random);
  for (int i = 0; i < count; i++) {
    SSkyCloud cloud = {};
    // The first two fill the wallpaper's view; the others lie anywhere, so
    // every view of the sky meets gas somewhere.
    cloud.Centre = i < 2 ? Direction_In_View(random, 0.8) : Direction_Anywhere(random);
    cloud.Radius = i < 2 ? Range(random, 0.6, 0.95) : Range(random, 0.25, 0.6);
    cloud.Strength = Range(random, 0.8, 1.4) * (i < 2 ? 1.0f : 0.8f);
    cloud.Star = Direction_Near(cloud.Centre, random.Range(0.05, 0.35) * cloud.Radius, random);
    cloud.StarReach = cloud.Radius * Range(random, 0.35, 0.7);
    float h[3];
    float o[3];
    float s[3];
    if (settings.NebulaScheme == COLOR_SCHEME_CHOSEN) {
      float chosen[3];
      Color_Of_Reference(settings.NebulaColor, chosen);
      for (int c = 0; c < 3; c++) {
        h[c] = chosen[c];
        o[c] = chosen[c] + 0.35f * (1.0f - chosen[c]);
        s[c] = 0.8f * chosen[c];
      }
    } else {
      const int index =
          settings.NebulaScheme == COLOR_SCHEME_RANDOM ? sky_palette : Draw_Palette(random);
      const SLinePalette& p = LINE_PALETTES[index];
      for (int c = 0; c < 3; c++) {
        h[c] = p.Hydrogen[c];
        o[c] = p.Oxygen[c];
        s[c] = p.Sulphur[c];
      }
      cloud.Strength *= dim;
    }
    for (int c = 0; c < 3; c++) {
      cloud.Hydrogen[c] = h[c];
      cloud.Oxygen[c] = o[c];
      cloud.Sulphur[c] = s[c];
    }
    sky.Clouds.push_back(cloud);
  }
}

// The young clusters that light the clouds: a few hot blue-white stars
// around each ionising star, and the colour and strength of the light that
// the dust near them scatters (blue-white reflection) and of the bright core
// of gas they ionise. From a sequence of their own, so the galaxies and suns
// that follow in the sky's sequence stay where they were.
void Make_Clusters(STelescopeSky& sky, const SDeepFieldSettings& settings, uint32_t seed)
{
  CRandomSequence random(seed);
  float chosen[3] = {1.0f, 1.0f, 1.0f};
  const bool keep_chosen = settings.NebulaScheme == COLOR_SCHEME_CHOSEN;
  if (keep_chosen) {
    Color_Of_Reference(settings.NebulaColor, chosen);
  }
  for (size_t i = 0; i < sky.Clouds.size(); i++) {
    SSkyCloud& cloud = sky.Clouds[i];
    // Most clusters light a reflection nebula, some only faintly.
    const float reflection = random.Range(0.0, 1.0) < 0.7 ? Range(random, 1.6, 3.0) : 0.2f;
    const float kelvin = Range(random, 9000.0, 16000.0);
    float rgb[3];
    Blackbody_Color(kelvin, rgb);
    for (int c = 0; c < 3; c++) {
      // Scattered light is bluer than the stars that shine it; with a chosen
      // colour it is that colour, lighter.
      const float blue = keep_chosen ? chosen[c] + 0.5f * (1.0f - chosen[c])
                                     : rgb[c] * (0.55f + 0.45f * static_cast<float>(c) / 2.0f);
      cloud.Reflection[c] = reflection * cloud.Strength * blue;
    }
    cloud.ReflectionCentre =
        Direction_Near(cloud.Star, cloud.StarReach * random.Range(0.15, 0.45), random);
    cloud.ReflectionReach = cloud.StarReach * Range(random, 0.25, 0.5);
    cloud.Core = Range(random, 0.6, 1.6);
    const int count = i < 2 ? random.Int(5, 12) : random.Int(2, 6);
    for (int n = 0; n < count; n++) {
      SHotStar star = {};
      const double spread = cloud.StarReach * random.Range(0.02, 0.16);
      star.Direction = Direction_Near(cloud.Star, spread, random);
      Blackbody_Color(Range(random, 11000.0, 30000.0), star.Rgb);
      star.Flux = Range(random, 25.0, 220.0) * cloud.Strength;
      sky.HotStars.push_back(star);
    }
  }
}

// A Poisson count of the given mean from one sequence.
int Poisson(CRandomSequence& random, double mean)
{
  const double limit = Deep_Exp(-mean);
  double product = random.Range(0.0, 1.0);
  int count = 0;
  while (product > limit && count < MAX_SKY_GALAXIES) {
    count++;
    product *= random.Range(0.0, 1.0);
  }
  return count;
}

void Make_Galaxies(STelescopeSky& sky, const SDeepFieldSettings& settings, CRandomSequence& random)
{
  const double f = settings.Galaxies;
  const int count = Poisson(random, 2.3 * f + 4.0 * f * f * f * f);
  for (int i = 0; i < count; i++) {
    SSkyGalaxy g = {};
    g.Centre = Direction_In_View(random, 0.9);
    g.Radius = static_cast<float>(SKY_REFERENCE_PIXEL) * Range(random, 12.0, 40.0);
    const float angle = Range(random, 0.0, DEEP_PI);
    g.Cos = Deep_Cos(angle);
    g.Sin = Deep_Sin(angle);
    g.Spiral = random.Range(0.0, 1.0) < 0.7;
    g.AxisRatio = g.Spiral ? Range(random, 0.25, 1.0) : Range(random, 0.55, 1.0);
    g.Arms = random.Int(2, 3);
    g.Winding = Range(random, 1.6, 3.2);
    g.Phase = Range(random, 0.0, 2.0 * DEEP_PI);
    g.Brightness = Range(random, 0.08, 0.25);
    g.Dust = g.Spiral ? Range(random, 0.3, 0.8) : 0.0f;
    sky.Galaxies.push_back(g);
  }
}

void Make_Suns(STelescopeSky& sky, const SDeepFieldSettings& settings, CRandomSequence& random)
{
  const int target = std::min(MAX_SKY_SUNS, Round_To_Int(Sun_Target_Count(settings.Suns) / 12.0));
  const int count = target > 0 ? random.Int(target / 2, target) : 0;
  float sky_color[3] = {1.0f, 1.0f, 1.0f};
  if (settings.SunScheme == COLOR_SCHEME_CHOSEN) {
    Color_Of_Reference(settings.SunColor, sky_color);
  } else {
    Random_Sun_Color(random, sky_color);
  }
  for (int i = 0; i < count; i++) {
    SSkySun sun = {};
    sun.Direction = Direction_In_View(random, 0.95);
    float color[3] = {sky_color[0], sky_color[1], sky_color[2]};
    if (settings.SunScheme == COLOR_SCHEME_MIXTURE) {
      Random_Sun_Color(random, color);
    }
    for (int c = 0; c < 3; c++) {
      sun.Rgb[c] = color[c];
    }
    sun.Flux = Range(random, 60.0, 220.0);
    sky.Suns.push_back(sun);
  }
}

}  // namespace

SSkyDirection Normalised(const SSkyDirection& d)
{
  const double length = std::sqrt(d.X * d.X + d.Y * d.Y + d.Z * d.Z);
  if (!(length > 0.0)) {
    return {0.0, 0.0, 0.0};
  }
  return {d.X / length, d.Y / length, d.Z / length};
}

STelescopeSky Make_Telescope_Sky(const STelescopeRequest& request)
{
  const SDeepFieldSettings& settings = request.Settings;
  STelescopeSky sky;
  // The request's own sequences, from a hash of its seed: neighbouring seeds
  // start skies as different as any.
  CRandomSequence random(Deep_Hash(request.Seed, 0x7E1Eu, 1u));
  sky.StarSeed = Deep_Hash(request.Seed, 0x7E1Eu, 2u);
  sky.Flares = settings.Flares;
  const float spike_angle = random.Range(0.0, 1.0) < 0.6 ? 0.0f : Range(random, 0.0, 0.5 * DEEP_PI);
  sky.SpikeCos = Deep_Cos(spike_angle);
  sky.SpikeSin = Deep_Sin(spike_angle);
  sky.Background[0] = 0.0022f;
  sky.Background[1] = 0.0024f;
  sky.Background[2] = 0.0030f;
  sky.StarDensity = static_cast<float>(Star_Target_Count(settings.Stars) * 20.0 / VIEW_SOLID_ANGLE);
  Make_Clouds(sky, settings, random);
  Make_Galaxies(sky, settings, random);
  Make_Suns(sky, settings, random);
  Make_Clusters(sky, settings, Deep_Hash(request.Seed, 0x7E1Eu, 3u));
  return sky;
}
