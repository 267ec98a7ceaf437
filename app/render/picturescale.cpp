/*
 * Shrinks bottom-up BGR rows into a top-down pixel box by averaging blocks of source pixels.
 * Fit_Picture_Size chooses the size within the box, and Scale_Rows_Down centres the result there
 * and leaves the border at zero.
 */
#include "picturescale.h"

#include <algorithm>
#include <cstddef>

#include "framedriver.h"

void Fit_Picture_Size(int picture_width, int picture_height, int width, int height, int* fit_width,
                      int* fit_height)
{
  // The smaller ratio wins so that both sides fit: 1600x800 in 400x300 gives 0.25 and 0.375, hence
  // 400x200. The clamps keep a very thin picture at least one pixel wide and rounding inside the
  // box.
  const double scale = std::min(static_cast<double>(width) / picture_width,
                                static_cast<double>(height) / picture_height);
  *fit_width = std::min(width, std::max(1, static_cast<int>(picture_width * scale)));
  *fit_height = std::min(height, std::max(1, static_cast<int>(picture_height * scale)));
}

std::vector<unsigned int> Scale_Picture_Down(const SPicture& picture, int width, int height)
{
  return Scale_Rows_Down(picture.Width, picture.Height, picture.Rows.data(), width, height);
}

std::vector<unsigned int> Scale_Rows_Down(int picture_width, int picture_height,
                                          const unsigned char* rows, int width, int height)
{
  std::vector<unsigned int> thumb(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
  if (picture_width <= 0 || picture_height <= 0 || width <= 0 || height <= 0 || rows == NULL)
    return thumb;
  int fit_width = 0;
  int fit_height = 0;
  Fit_Picture_Size(picture_width, picture_height, width, height, &fit_width, &fit_height);
  const int left = (width - fit_width) / 2;
  const int top = (height - fit_height) / 2;
  const size_t stride = static_cast<size_t>(Row_Stride(picture_width));
  for (int y = 0; y < fit_height; y++) {
    // Neighbouring spans share their border, so no source row is skipped or counted twice when
    // shrinking: 10 rows into 4 give 0-2, 2-5, 5-7 and 7-10. The product is taken in 64 bits.
    const int y0 = static_cast<int>(static_cast<long long>(y) * picture_height / fit_height);
    int y1 = static_cast<int>(static_cast<long long>(y + 1) * picture_height / fit_height);
    // When the picture is enlarged a span can come out empty; one row is then taken, which also
    // keeps the divisor n above zero.
    if (y1 <= y0)
      y1 = y0 + 1;
    for (int x = 0; x < fit_width; x++) {
      const int x0 = static_cast<int>(static_cast<long long>(x) * picture_width / fit_width);
      int x1 = static_cast<int>(static_cast<long long>(x + 1) * picture_width / fit_width);
      if (x1 <= x0)
        x1 = x0 + 1;
      unsigned long long sum[3] = {0, 0, 0};
      for (int sy = y0; sy < y1; sy++) {
        // Rows are bottom-up.
        const unsigned char* row = rows + static_cast<size_t>(picture_height - 1 - sy) * stride;
        for (int sx = x0; sx < x1; sx++) {
          sum[0] += row[sx * 3];
          sum[1] += row[sx * 3 + 1];
          sum[2] += row[sx * 3 + 2];
        }
      }
      const unsigned long long n = static_cast<unsigned long long>(y1 - y0) * (x1 - x0);
      thumb[static_cast<size_t>(top + y) * width + left + x] =
          static_cast<unsigned int>(sum[0] / n) | static_cast<unsigned int>(sum[1] / n) << 8 |
          static_cast<unsigned int>(sum[2] / n) << 16;
    }
  }
  return thumb;
}
