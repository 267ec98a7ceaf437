/*
 * Renders the telescope picture, whole or as a crop. Both functions build the sky, camera and view
 * once, then split the rows into bands that Parallel_For hands out; each band computes its light
 * into its slot's buffer and tones it into its own rows of the output. Bands write separate bytes,
 * so they need no lock.
 */
#include "telescope.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "deepmath.h"
#include "parallelfor.h"
#include "qlassert.h"
#include "skycamera.h"
#include "telescopelight.h"
#include "telescopetone.h"

namespace {

// Rows per band: each band's light is computed and toned in one piece.
const int BAND_ROWS = 32;

}  // namespace

void Compute_Telescope(const STelescopeRequest& request, int width, int height, unsigned char* rgb)
{
  QL_ASSERT(width > 0 && height > 0);
  const STelescopeSky sky = Make_Telescope_Sky(request);
  const CViewCamera camera(width, height);
  const CTelescopeView view(sky, camera);
  // Compute_Telescope_Rect must derive the same grain seed, or a crop would differ from the whole
  // picture.
  const uint32_t grain_seed = Deep_Hash(request.Seed, 0x6A41u, 3u);
  // Rounded up: 1080 rows make 34 bands, the last of 24 rows.
  const int bands = (height + BAND_ROWS - 1) / BAND_ROWS;
  // One band's light per thread, reused for each band it takes.
  std::vector<float> slots[PARALLEL_SLOTS];
  const size_t row_bytes = static_cast<size_t>(width) * 3;
  Parallel_For(bands, [&](int b, int slot) {
    const int y0 = b * BAND_ROWS;
    const SPixelRect band = {0, y0, width, std::min(BAND_ROWS, height - y0)};
    std::vector<float>& light = slots[slot];
    light.resize(static_cast<size_t>(width) * band.Height * 3);
    view.Render_Light(band, light.data());
    // The camera's row 0 is the top; the picture's first row the bottom.
    unsigned char* top = rgb + static_cast<size_t>(height - 1 - y0) * row_bytes;
    // The negative stride steps down in memory as the band goes down the image: at height 1080,
    // band 1 starts at output row 1047 and continues with 1046.
    Tone_Map_Band(light.data(), band, grain_seed, top, -static_cast<std::ptrdiff_t>(row_bytes));
  });
}

void Compute_Telescope_Rect(const STelescopeRequest& request, int width, int height,
                            const SPixelRect& rect, unsigned char* rgb)
{
  QL_ASSERT(rect.X >= 0 && rect.Y >= 0 && rect.Width > 0 && rect.Height > 0);
  QL_ASSERT(rect.X + rect.Width <= width && rect.Y + rect.Height <= height);
  const STelescopeSky sky = Make_Telescope_Sky(request);
  // The camera gets the whole picture's size, not the rectangle's, so each pixel keeps its
  // direction and angular size.
  const CViewCamera camera(width, height);
  const CTelescopeView view(sky, camera, rect);
  const uint32_t grain_seed = Deep_Hash(request.Seed, 0x6A41u, 3u);
  const int bands = (rect.Height + BAND_ROWS - 1) / BAND_ROWS;
  std::vector<float> slots[PARALLEL_SLOTS];
  const size_t row_bytes = static_cast<size_t>(rect.Width) * 3;
  Parallel_For(bands, [&](int b, int slot) {
    const int y0 = b * BAND_ROWS;
    // The band is in the picture's pixels, while the output offset below counts from the
    // rectangle's own top row.
    const SPixelRect band = {rect.X, rect.Y + y0, rect.Width,
                             std::min(BAND_ROWS, rect.Height - y0)};
    std::vector<float>& light = slots[slot];
    light.resize(static_cast<size_t>(band.Width) * band.Height * 3);
    view.Render_Light(band, light.data());
    Tone_Map_Band(light.data(), band, grain_seed, rgb + static_cast<size_t>(y0) * row_bytes,
                  static_cast<std::ptrdiff_t>(row_bytes));
  });
}
