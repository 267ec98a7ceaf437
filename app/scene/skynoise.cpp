/*
 * Makes gradient noise on a cubic lattice and sums it into fractal fields. Noise3 blends the
 * values that Corner gives for the eight corners of a cell; Fractal3 and Octaves3 call it once per
 * octave and move the point on with Next_Octave. Skipped octaves still move the point and shrink
 * the amplitude, so an octave is the same whichever range it is summed in.
 */
#include "skynoise.h"

#include <cmath>

namespace {

// Twelve edge directions of a cube (and four repeated) as gradients.
const float GRADIENTS[16][3] = {
    {1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
    {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}, {1, 1, 0}, {0, -1, 1}, {-1, 1, 0}, {0, -1, -1}};

// Hashes the corner and seed, takes the top four bits (0..15) as the gradient's index and returns
// the gradient's dot product with the offset from that corner. It is zero at the corner itself, so
// the noise is zero at lattice points.
inline float Corner(int ix, int iy, int iz, uint32_t seed, float dx, float dy, float dz)
{
  uint32_t h = static_cast<uint32_t>(ix) * 0x8da6b343u ^ static_cast<uint32_t>(iy) * 0xd8163841u ^
               static_cast<uint32_t>(iz) * 0xcb1ab31fu ^ seed;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  const float* g = GRADIENTS[h >> 28];
  return g[0] * dx + g[1] * dy + g[2] * dz;
}

// Goes from 0 to 1 with zero slope and curvature at both ends, so neighbouring cells join without
// a crease; 0.5 gives 0.5.
inline float Fade(float t)
{
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace

float Noise3(float x, float y, float z, uint32_t seed)
{
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const float fz = std::floor(z);
  // Floor comes before the cast because a cast rounds towards zero: -0.3 must fall in cell -1 at
  // offset 0.7, not in cell 0.
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const int iz = static_cast<int>(fz);
  const float dx = x - fx;
  const float dy = y - fy;
  const float dz = z - fz;
  const float u = Fade(dx);
  const float v = Fade(dy);
  const float w = Fade(dz);
  const float n000 = Corner(ix, iy, iz, seed, dx, dy, dz);
  const float n100 = Corner(ix + 1, iy, iz, seed, dx - 1.0f, dy, dz);
  const float n010 = Corner(ix, iy + 1, iz, seed, dx, dy - 1.0f, dz);
  const float n110 = Corner(ix + 1, iy + 1, iz, seed, dx - 1.0f, dy - 1.0f, dz);
  const float n001 = Corner(ix, iy, iz + 1, seed, dx, dy, dz - 1.0f);
  const float n101 = Corner(ix + 1, iy, iz + 1, seed, dx - 1.0f, dy, dz - 1.0f);
  const float n011 = Corner(ix, iy + 1, iz + 1, seed, dx, dy - 1.0f, dz - 1.0f);
  const float n111 = Corner(ix + 1, iy + 1, iz + 1, seed, dx - 1.0f, dy - 1.0f, dz - 1.0f);
  const float a = n000 + u * (n100 - n000);
  const float b = n010 + u * (n110 - n010);
  const float c = n001 + u * (n101 - n001);
  const float d = n011 + u * (n111 - n011);
  const float e = a + v * (b - a);
  const float f = c + v * (d - c);
  return e + w * (f - e);
}

namespace {

// One octave step: doubled and turned about an oblique axis, shifted.
inline void Next_Octave(float& x, float& y, float& z)
{
  // The rows are at right angles and each has length 2 (1.6^2 + 1.2^2 = 4), so this is a pure turn
  // times two; changing one coefficient alone would skew the field.
  const float nx = 1.6f * x - 1.2f * y + 0.0f * z + 17.3f;
  const float ny = 0.72f * x + 0.96f * y - 1.6f * z - 9.1f;
  const float nz = 0.96f * x + 1.28f * y + 1.2f * z + 4.7f;
  x = nx;
  y = ny;
  z = nz;
}

}  // namespace

float Fractal3(float x, float y, float z, int first_octave, int octaves, float gain, uint32_t seed)
{
  float amplitude = 1.0f;
  for (int i = 0; i < first_octave; i++) {
    Next_Octave(x, y, z);
    amplitude *= gain;
  }
  float sum = 0.0f;
  for (int i = 0; i < octaves; i++) {
    // The seed follows the absolute octave number, so octave 3 is identical in a range starting at
    // 0 or at 3.
    sum += amplitude * Noise3(x, y, z, seed + static_cast<uint32_t>(first_octave + i) * 1013u);
    amplitude *= gain;
    Next_Octave(x, y, z);
  }
  return sum;
}

float Octaves3(float x, float y, float z, int first_octave, int whole, float share, int billow_from,
               float gain, uint32_t seed)
{
  float amplitude = 1.0f;
  for (int i = 0; i < first_octave; i++) {
    Next_Octave(x, y, z);
    amplitude *= gain;
  }
  float sum = 0.0f;
  // With whole 4 and share 0.25 five octaves run, the last at a quarter of its weight; raising
  // share from 0 to 1 therefore brings in detail without a jump.
  const int count = whole + (share > 0.0f ? 1 : 0);
  for (int i = 0; i < count; i++) {
    const int octave = first_octave + i;
    const float n = Noise3(x, y, z, seed + static_cast<uint32_t>(octave) * 1013u);
    const float v = octave >= billow_from ? 2.0f * std::fabs(n) - BILLOW_MEAN : n;
    sum += i < whole ? amplitude * v : share * (amplitude * v);
    amplitude *= gain;
    Next_Octave(x, y, z);
  }
  return sum;
}
