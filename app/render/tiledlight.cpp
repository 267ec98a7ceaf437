/*
 * Renders a large image's light in bands one tile high and turns finished rows into picture bytes.
 * Row serves pointers into the band in memory and calls Render_Band when the row lies elsewhere;
 * Render_Band goes through the band's tiles from left to right and splits each into slices that
 * run in parallel. Tone_Rows_Into_Picture works on such rows separately and needs no CTiledLight.
 */
#include "tiledlight.h"

#include <algorithm>
#include <cstring>

#include "deepmath.h"
#include "parallelfor.h"
#include "qlassert.h"
#include "telescopelight.h"
#include "telescopetone.h"

namespace {

// Rows each thread renders at a time inside a tile.
const int SLICE_ROWS = 32;

}  // namespace

CTiledLight::CTiledLight(const STelescopeSky& sky, int width, int height,
                         const TILE_CAMERA& camera_of, int tile, const LIGHT_PROGRESS& progress)
    : Sky(sky),
      ImageWidth(width),
      ImageHeight(height),
      Camera_Of(camera_of),
      Tile(tile),
      Progress(progress)
{
  QL_ASSERT(width > 0 && height > 0 && tile > 0);
}

const float* CTiledLight::Row(int y)
{
  QL_ASSERT(y >= 0 && y < ImageHeight);
  if (BandTop < 0 || y < BandTop || y >= BandTop + BandRows) {
    // Rounds down to the first row of y's band: with tiles of 1024, row 1500 gives 1024.
    Render_Band(y / Tile * Tile);
  }
  return Band.data() + static_cast<size_t>(y - BandTop) * ImageWidth * 3;
}

void CTiledLight::Render_Band(int top)
{
  // No band is valid while Band is being rewritten. If memory runs out or a camera throws, the
  // next Row call renders again instead of returning half a band.
  BandTop = -1;
  const int rows = std::min(Tile, ImageHeight - top);
  Band.resize(static_cast<size_t>(ImageWidth) * rows * 3);
  const size_t row_floats = static_cast<size_t>(ImageWidth) * 3;
  std::vector<float> slots[PARALLEL_SLOTS];
  for (int left = 0; left < ImageWidth; left += Tile) {
    const SPixelRect tile = {left, top, std::min(Tile, ImageWidth - left), rows};
    const std::unique_ptr<CSkyCamera> camera = Camera_Of(tile);
    QL_ASSERT(camera->Width() == tile.Width && camera->Height() == tile.Height);
    const CTelescopeView view(Sky, *camera);
    // Rounded up: 1000 rows make 32 slices, the last one of 8 rows.
    const int slices = (rows + SLICE_ROWS - 1) / SLICE_ROWS;
    Parallel_For(slices, [&](int n, int slot) {
      // Counted from the tile's own corner, since the camera covers just this tile; left is added
      // when the rows are copied into the band.
      const SPixelRect slice = {0, n * SLICE_ROWS, tile.Width,
                                std::min(SLICE_ROWS, rows - n * SLICE_ROWS)};
      std::vector<float>& light = slots[slot];
      light.resize(static_cast<size_t>(slice.Width) * slice.Height * 3);
      view.Render_Light(slice, light.data());
      // Slices cover different rows of Band, so the threads copy without a lock.
      for (int r = 0; r < slice.Height; r++) {
        std::memcpy(Band.data() + static_cast<size_t>(slice.Y + r) * row_floats +
                        static_cast<size_t>(left) * 3,
                    light.data() + static_cast<size_t>(r) * slice.Width * 3,
                    static_cast<size_t>(slice.Width) * 3 * sizeof(float));
      }
    });
    // Whole bands above plus this band's finished columns: in a 2048 x 2048 image, the first tile
    // of the second band reports 3145728 of 4194304.
    if (Progress) {
      Progress(
          static_cast<double>(top) * ImageWidth + static_cast<double>(left + tile.Width) * rows,
          static_cast<double>(ImageWidth) * ImageHeight);
    }
  }
  BandTop = top;
  BandRows = rows;
}

uint32_t Light_Grain_Seed(const STelescopeRequest& request)
{
  return Deep_Hash(request.Seed, 0x6A41u, 3u);
}

void Tone_Rows_Into_Picture(const float* light, int width, int top, int rows, int height,
                            uint32_t grain_seed, unsigned char* picture, size_t stride)
{
  QL_ASSERT(top >= 0 && rows > 0 && top + rows <= height);
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * 3);
  for (int r = 0; r < rows; r++) {
    const SPixelRect row = {0, top + r, width, 1};
    Tone_Map_Band(light + static_cast<size_t>(r) * width * 3, row, grain_seed, rgb.data(), 0);
    // Turns the row order round: in a 1080-row picture, image row 0 goes to stored row 1079.
    unsigned char* out = picture + static_cast<size_t>(height - 1 - top - r) * stride;
    for (int x = 0; x < width; x++) {
      out[3 * x] = rgb[static_cast<size_t>(3 * x + 2)];
      out[3 * x + 1] = rgb[static_cast<size_t>(3 * x + 1)];
      out[3 * x + 2] = rgb[static_cast<size_t>(3 * x)];
    }
  }
}
