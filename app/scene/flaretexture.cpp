/*
 * Computes a square, one-byte-per-texel brightness image of a glow that fades from the centre,
 * with optional rings and rays.
 */
#include "flaretexture.h"

#include <cmath>
#include <cstdlib>

#include "qlassert.h"
#include "qlmath.h"

int Flare_Texture_Size(int max_texture_size)
{
  QL_ASSERT(max_texture_size > 0);
  return max_texture_size < MAX_FLARE_SIZE ? max_texture_size : MAX_FLARE_SIZE;
}

void Compute_Flare_Texels(unsigned char* data, int n, bool show_flare)
{
  QL_ASSERT(data != NULL);
  QL_ASSERT(n > 0);
  const double h = n * 0.5;
  const double e5 = std::exp(5.0);
  const int middle = n / 2;
  for (int i = 0; i < n; i++) {
    for (int j = 0; j < n; j++) {
      const double dx = j - h;
      const double dy = i - h;
      const double r = SUN_SCALE * std::sqrt(dx * dx + dy * dy);
      // The centre gives about 0.993, or 253 after scaling. At r equal to h the value is 0, and
      // beyond that it is negative until the clamp.
      double v = (std::exp(5.0 * (1.0 - r / h)) - 1.0) / e5;
      if (show_flare) {
        if (r < 10.0) {
          v *= 1.025;
        }
        // Brightens rings one unit wide, where r is 0, 20, 40 and so on.
        if (static_cast<int>(r) % 20 == 0) {
          v *= 1.05;
        }
        if (i == middle) {
          v *= 1.05;
        }
        if (j == middle) {
          v *= 1.1;
        }
        // The difference is a whole number, so the diagonal band covers -1, 0 and 1.
        if (std::abs(j - i) < 1.5) {
          v *= 1.025;
        }
        if (std::abs(i + j - n) < 1.5) {
          v *= 1.025;
        }
      }
      v *= 255.0;
      // The boosts can push the centre above 255, which would not fit the byte.
      Clamp(v, 0.0, 255.0);
      data[i * n + j] = static_cast<unsigned char>(static_cast<int>(v));
    }
  }
}
