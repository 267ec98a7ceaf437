#include "rendersize.h"

#include <cmath>

#include "qlassert.h"

double Max_Render_Pixels(double budget_bytes)
{
  const double pixels = std::floor((budget_bytes - RENDER_FIXED_BYTES) / RENDER_BYTES_PER_PIXEL);
  return pixels < 1.0 ? 1.0 : pixels;
}

SRenderSize Fit_Render_Size(int width, int height, double max_pixels)
{
  QL_ASSERT(width > 0);
  QL_ASSERT(height > 0);
  const double pixels = static_cast<double>(width) * static_cast<double>(height);
  if (pixels <= max_pixels) {
    return SRenderSize{width, height};
  }
  // The longer side steps down from its full size; the shorter follows it to
  // the nearest pixel, so the aspect ratio stays within half a pixel. The area
  // only grows with the longer side, so the first fit is the largest.
  const bool wide = width >= height;
  const int long_side = wide ? width : height;
  const double ratio = static_cast<double>(wide ? height : width) / long_side;
  int fitted_long = long_side;
  int fitted_short = 1;
  for (; fitted_long > 1; --fitted_long) {
    fitted_short = static_cast<int>(std::floor(fitted_long * ratio + 0.5));
    if (fitted_short < 1)
      fitted_short = 1;
    if (static_cast<double>(fitted_long) * fitted_short <= max_pixels)
      break;
  }
  if (fitted_long == 1)
    fitted_short = 1;
  return wide ? SRenderSize{fitted_long, fitted_short} : SRenderSize{fitted_short, fitted_long};
}
