/*
 * Supplies the deep-field look with elementary functions, noise and colour conversions spelled out
 * as plain arithmetic. Noise is built in layers: an integer hash picks a gradient at each cell
 * corner, Gradient_Noise blends four of them, and the two octave sums call it with shifted seeds.
 * Colours come from two constant tables, one of black-body colours and one of sRGB values that is
 * filled at start-up and then only read. No function keeps state between calls, so equal arguments
 * give equal results in any call order.
 */
#include "deepmath.h"

#include <cmath>

#include "portablemath.h"

namespace {

const float TWO_PI = 6.28318531f;
const float HALF_PI = 1.57079633f;

// The sine on -pi/2..pi/2 by its series to x^11.
float Sine_Series(float x)
{
  const float x2 = x * x;
  return x *
         (1.0f + x2 * (-1.6666667e-1f +
                       x2 * (8.3333333e-3f +
                             x2 * (-1.9841270e-4f + x2 * (2.7557319e-6f - x2 * 2.5052108e-8f)))));
}

// The hash's top three bits pick one of eight gradients, so a corner shared by neighbouring cells
// gets the same gradient in each. Negative lattice indices wrap to unsigned values, which is well
// defined.
float Lattice_Gradient_Dot(int ix, int iy, uint32_t seed, float dx, float dy)
{
  // Eight directions: the axes and the diagonals, diagonals shortened to one.
  static const float GX[8] = {1.0f,       -1.0f,       0.0f,       0.0f,
                              0.7071068f, -0.7071068f, 0.7071068f, -0.7071068f};
  static const float GY[8] = {0.0f,       0.0f,       1.0f,        -1.0f,
                              0.7071068f, 0.7071068f, -0.7071068f, -0.7071068f};
  // A light hash: this runs four times for every noise value.
  uint32_t h =
      static_cast<uint32_t>(ix) * 0x27d4eb2du ^ static_cast<uint32_t>(iy) * 0x165667b1u ^ seed;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h = (h ^ (h >> 12)) >> 29;
  return GX[h] * dx + GY[h] * dy;
}

// First and second derivatives vanish at 0 and 1, so neighbouring noise cells join without visible
// creases.
float Fade(float t)
{
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// The sRGB encoding of a linear value: 1.055 v^(1/2.4) - 0.055 above the
// linear part; the root by bisection, exact to the last bit of a double.
double Srgb_From_Linear(double v)
{
  if (v <= 0.0031308) {
    return 12.92 * v;
  }
  // y = v^(5/12): y^12 = v^5.
  const double v2 = v * v;
  const double v5 = v2 * v2 * v;
  double low = 0.0;
  double high = 1.0;
  for (int i = 0; i < 64; i++) {
    const double y = 0.5 * (low + high);
    const double y2 = y * y;
    const double y4 = y2 * y2;
    const double y12 = y4 * y4 * y4;
    (y12 < v5 ? low : high) = y;
  }
  return 1.055 * (0.5 * (low + high)) - 0.055;
}

const int SRGB_STEPS = 4096;

// Entry i encodes the linear value (i / 4096)^2; spacing by square root gives dark tones finer
// steps. Entry 2048 stands for 0.25: its level is about 136.96 and its byte 137.
struct CSrgbTable {
  unsigned char Bytes[SRGB_STEPS + 1];
  float Levels[SRGB_STEPS + 1];
  CSrgbTable()
  {
    for (int i = 0; i <= SRGB_STEPS; i++) {
      const double root = static_cast<double>(i) / SRGB_STEPS;
      const double encoded = Srgb_From_Linear(root * root);
      Levels[i] = static_cast<float>(encoded * 255.0);
      int byte = static_cast<int>(encoded * 255.0 + 0.5);
      byte = byte < 0 ? 0 : (byte > 255 ? 255 : byte);
      Bytes[i] = static_cast<unsigned char>(byte);
    }
  }
};

const CSrgbTable SrgbTable;

// Rows must stay in ascending Kelvin order, since Blackbody_Color searches them upwards and
// divides by the gap between neighbours.
struct SBlackbody {
  float Kelvin;
  float Rgb[3];
};

// Planck's spectrum through the CIE 1931 observer into linear sRGB, green
// held between red and blue, luminance 1.
const SBlackbody BLACKBODY[] = {
    {2500.0f, {2.0429f, 0.7770f, 0.1384f}},  {3000.0f, {1.7547f, 0.8493f, 0.2710f}},
    {3500.0f, {1.5530f, 0.8957f, 0.4046f}},  {4000.0f, {1.4060f, 0.9265f, 0.5325f}},
    {4500.0f, {1.2951f, 0.9474f, 0.6518f}},  {5000.0f, {1.2093f, 0.9619f, 0.7614f}},
    {5500.0f, {1.1415f, 0.9719f, 0.8613f}},  {6000.0f, {1.0868f, 0.9790f, 0.9520f}},
    {6500.0f, {1.0062f, 0.9983f, 0.9983f}},  {7000.0f, {0.9926f, 0.9926f, 1.0946f}},
    {8000.0f, {0.9475f, 0.9917f, 1.2363f}},  {9000.0f, {0.9053f, 0.9936f, 1.3419f}},
    {10000.0f, {0.8734f, 0.9943f, 1.4296f}}, {12000.0f, {0.8286f, 0.9939f, 1.5655f}},
    {15000.0f, {0.7880f, 0.9919f, 1.7045f}}, {20000.0f, {0.7516f, 0.9887f, 1.8437f}},
    {30000.0f, {0.7195f, 0.9845f, 1.9796f}},
};

}  // namespace

float Deep_Sin(float x)
{
  // Into -pi..pi, then folded into -pi/2..pi/2 where the series holds.
  float r = x - TWO_PI * std::floor(x / TWO_PI + 0.5f);
  // The mirror keeps the sine: x = 4 becomes r = -2.283, then -0.858, whose sine is -0.757.
  if (r > HALF_PI) {
    r = DEEP_PI - r;
  } else if (r < -HALF_PI) {
    r = -DEEP_PI - r;
  }
  return Sine_Series(r);
}

float Deep_Cos(float x)
{
  return Deep_Sin(x + HALF_PI);
}

// Fits the arctangent on ratios 0..1 only, then undoes the reductions in order: swapped axes, left
// half-plane, sign. For y = 2, x = -1 the ratio 0.5 gives 0.464, then 1.107, then 2.034.
float Deep_Atan2(float y, float x)
{
  const float ax = std::fabs(x);
  const float ay = std::fabs(y);
  // Without this the ratio below would be 0 / 0.
  if (ax == 0.0f && ay == 0.0f) {
    return 0.0f;
  }
  const bool steep = ay > ax;
  const float z = steep ? ax / ay : ay / ax;
  const float z2 = z * z;
  float a =
      z * (0.99997726f +
           z2 * (-0.33262347f +
                 z2 * (0.19354346f + z2 * (-0.11643287f + z2 * (0.05265332f - z2 * 0.01172120f)))));
  if (steep) {
    a = HALF_PI - a;
  }
  if (x < 0.0f) {
    a = DEEP_PI - a;
  }
  return y < 0.0f ? -a : a;
}

float Deep_Log(float x)
{
  int exponent = 0;
  const float m = std::frexp(x, &exponent);  // exact: 0.5 <= m < 1
  // ln m = 2 atanh(s) with |s| at most 1/3, so five terms suffice. For x = 8, m = 0.5 and exponent
  // = 4, giving 4 ln 2 - ln 2 = 2.079.
  const float s = (m - 1.0f) / (m + 1.0f);
  const float s2 = s * s;
  const float series =
      2.0f * s * (1.0f + s2 * (0.33333333f + s2 * (0.2f + s2 * (0.14285714f + s2 * 0.11111111f))));
  return static_cast<float>(exponent) * 0.69314718f + series;
}

float Transmission(float tau)
{
  // (1 + tau/8)^-8, which follows e^-tau closely where dust is thin.
  float q = 1.0f + tau * 0.125f;
  // Three squarings make the eighth power without a call to pow.
  q = q * q;
  q = q * q;
  q = q * q;
  return 1.0f / q;
}

double Deep_Exp(double x)
{
  // The factor is 1 / ln 2. Power_Of_Two asserts an exponent within -1000..1000, so |x| must stay
  // below about 693.
  return Power_Of_Two(x * 1.4426950408889634);
}

float Quick_Exp(float x)
{
  // The clamp keeps the result a normal, finite float. For x = 1 below, whole = 1 and t = 0.307,
  // so p = 1.359 is doubled to 2.718.
  x = x < -80.0f ? -80.0f : (x > 80.0f ? 80.0f : x);
  const float y = x * 1.44269504f;
  const float whole = std::floor(y);
  // e^(f ln 2) for f in 0..1 by its series to the seventh power.
  const float t = (y - whole) * 0.69314718f;
  const float p =
      1.0f + t * (1.0f + t * (0.5f + t * (1.0f / 6.0f +
                                          t * (1.0f / 24.0f +
                                               t * (1.0f / 120.0f +
                                                    t * (1.0f / 720.0f + t * (1.0f / 5040.0f)))))));
  return std::ldexp(p, static_cast<int>(whole));
}

uint32_t Deep_Hash(uint32_t a, uint32_t b, uint32_t c)
{
  // Distinct multipliers make the order of the arguments matter; the later shifts and odd
  // multiplications are reversible, so they merge no values.
  uint32_t h = a * 0x8da6b343u ^ b * 0xd8163841u ^ c * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

float Gradient_Noise(float x, float y, uint32_t seed)
{
  // Floor, not truncation, keeps cells even across zero: x = -0.25 lies in cell -1 with dx = 0.75.
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const float dx = x - fx;
  const float dy = y - fy;
  const float n00 = Lattice_Gradient_Dot(ix, iy, seed, dx, dy);
  const float n10 = Lattice_Gradient_Dot(ix + 1, iy, seed, dx - 1.0f, dy);
  const float n01 = Lattice_Gradient_Dot(ix, iy + 1, seed, dx, dy - 1.0f);
  const float n11 = Lattice_Gradient_Dot(ix + 1, iy + 1, seed, dx - 1.0f, dy - 1.0f);
  const float u = Fade(dx);
  const float v = Fade(dy);
  const float a = n00 + u * (n10 - n00);
  const float b = n01 + u * (n11 - n01);
  // Scaled so that the extremes come near -1 and 1.
  return 1.4f * (a + v * (b - a));
}

float Fractal_Noise(float x, float y, int octaves, float gain, uint32_t seed)
{
  float sum = 0.0f;
  float amplitude = 1.0f;
  float total = 0.0f;
  // At least one octave is needed, or total stays 0. Dividing by it keeps the sum within one
  // octave's range whatever the gain.
  for (int i = 0; i < octaves; i++) {
    sum += amplitude * Gradient_Noise(x, y, seed + static_cast<uint32_t>(i) * 1013u);
    total += amplitude;
    amplitude *= gain;
    // Doubled and turned by about 37 degrees.
    const float nx = 1.6f * x - 1.2f * y + 17.3f;
    const float ny = 1.2f * x + 1.6f * y - 9.1f;
    x = nx;
    y = ny;
  }
  return sum / total;
}

float Ridged_Noise(float x, float y, int octaves, uint32_t seed)
{
  float sum = 0.0f;
  float amplitude = 1.0f;
  float total = 0.0f;
  float weight = 1.0f;
  for (int i = 0; i < octaves; i++) {
    float n = 1.0f - std::fabs(Gradient_Noise(x, y, seed + static_cast<uint32_t>(i) * 7919u));
    n = n * n;
    // Fine crests follow the coarse ones.
    n *= weight;
    // A valley mutes the next octave: noise 0.5 gives n = 0.25, so the finer octave counts only a
    // quarter.
    weight = n < 1.0f ? n : 1.0f;
    sum += amplitude * n;
    total += amplitude;
    amplitude *= 0.5f;
    const float nx = 1.6f * x - 1.2f * y + 5.7f;
    const float ny = 1.2f * x + 1.6f * y + 3.3f;
    x = nx;
    y = ny;
  }
  return sum / total;
}

void Blackbody_Color(float kelvin, float rgb[3])
{
  const int last = static_cast<int>(sizeof(BLACKBODY) / sizeof(BLACKBODY[0])) - 1;
  // Written negated so that a NaN also becomes the lowest temperature.
  if (!(kelvin > BLACKBODY[0].Kelvin)) {
    kelvin = BLACKBODY[0].Kelvin;
  }
  if (kelvin >= BLACKBODY[last].Kelvin) {
    kelvin = BLACKBODY[last].Kelvin;
  }
  int i = 0;
  // Stopping at last - 1 leaves a row above i to blend with. At 5250 K, i is the 5000 K row and t
  // = 0.5, so red is 1.1754.
  while (i < last - 1 && BLACKBODY[i + 1].Kelvin < kelvin) {
    i++;
  }
  const float t = (kelvin - BLACKBODY[i].Kelvin) / (BLACKBODY[i + 1].Kelvin - BLACKBODY[i].Kelvin);
  for (int c = 0; c < 3; c++) {
    rgb[c] = BLACKBODY[i].Rgb[c] + t * (BLACKBODY[i + 1].Rgb[c] - BLACKBODY[i].Rgb[c]);
  }
}

unsigned char Encode_Srgb(float t)
{
  // A NaN fails the comparison too and gives 0, so it never reaches the table index.
  if (!(t > 0.0f)) {
    return 0;
  }
  if (t >= 1.0f) {
    return 255;
  }
  return SrgbTable.Bytes[static_cast<int>(std::sqrt(t) * SRGB_STEPS + 0.5f)];
}

float Srgb_Level(float t)
{
  if (!(t > 0.0f)) {
    return 0.0f;
  }
  // Below 1, i is at most 4095, so Levels[i + 1] stays inside the table.
  if (t >= 1.0f) {
    return 255.0f;
  }
  const float at = std::sqrt(t) * SRGB_STEPS;
  const int i = static_cast<int>(at);
  const float f = at - static_cast<float>(i);
  return SrgbTable.Levels[i] + f * (SrgbTable.Levels[i + 1] - SrgbTable.Levels[i]);
}
