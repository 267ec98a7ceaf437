/*
 * Reduces packed red, green, blue rows to numbers that can be compared with limits. The peak
 * search and the percentile work on a pixel's byte sum, the clipping share on its single bytes.
 * The buffer must hold 3 x width x height bytes.
 */
#include "picturemeasures.h"

#include <algorithm>
#include <cstddef>

int Brightness(const unsigned char* rgb, int width, int x, int y)
{
  const unsigned char* p = rgb + (static_cast<std::size_t>(y) * width + x) * 3;
  return p[0] + p[1] + p[2];
}

std::vector<SPeak> Find_Star_Peaks(const std::vector<unsigned char>& rgb, int width, int height,
                                   int contrast)
{
  std::vector<SPeak> peaks;
  const unsigned char* data = rgb.data();
  // The margin of two keeps the reads at x ± 2 and y ± 2 inside the picture; one under 5 pixels
  // wide or high yields no peaks.
  for (int y = 2; y < height - 2; y++) {
    for (int x = 2; x < width - 2; x++) {
      const int b = Brightness(data, width, x, y);
      bool peak = true;
      for (int dy = -1; dy <= 1 && peak; dy++) {
        for (int dx = -1; dx <= 1; dx++) {
          if (dx == 0 && dy == 0) {
            continue;
          }
          const int n = Brightness(data, width, x + dx, y + dy);
          // Earlier neighbours must be strictly darker, later ones not brighter.
          const bool earlier = dy < 0 || (dy == 0 && dx < 0);
          // Of two equal neighbours, 90 beside 90, the left passes (90 > 90 fails) and the right
          // drops out (90 >= 90), so a flat pair counts once.
          if (earlier ? n >= b : n > b) {
            peak = false;
            break;
          }
        }
      }
      if (!peak) {
        continue;
      }
      // The minimum lets one dark side suffice: with b 300 and sides 280, 290, 270 and 40, the
      // difference is 260.
      const int ring =
          std::min(std::min(Brightness(data, width, x - 2, y), Brightness(data, width, x + 2, y)),
                   std::min(Brightness(data, width, x, y - 2), Brightness(data, width, x, y + 2)));
      if (b - ring > contrast) {
        const unsigned char* p = data + (static_cast<std::size_t>(y) * width + x) * 3;
        peaks.push_back({x, y, p[0], p[1], p[2]});
      }
    }
  }
  return peaks;
}

bool Is_Green_Or_Magenta(int red, int green, int blue, int tolerance)
{
  return green > std::max(red, blue) + tolerance || green < std::min(red, blue) - tolerance;
}

int Brightness_Percentile(const std::vector<unsigned char>& rgb, int width, int height,
                          double share)
{
  std::vector<long> counts(766, 0);
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      counts[Brightness(rgb.data(), width, x, y)]++;
    }
  }
  const double wanted = share * width * height;
  long seen = 0;
  for (int b = 0; b <= 765; b++) {
    seen += counts[b];
    // A share of 1.0 gives the brightest value present, a share of 0 gives 0.
    if (seen >= wanted) {
      return b;
    }
  }
  return 765;
}

double Clipped_Share(const std::vector<unsigned char>& rgb)
{
  std::size_t clipped = 0;
  // A pixel counts once, however many of its channels are at 255.
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    if (rgb[i] == 255 || rgb[i + 1] == 255 || rgb[i + 2] == 255) {
      clipped++;
    }
  }
  return static_cast<double>(clipped) / (rgb.size() / 3);
}
