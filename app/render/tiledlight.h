#ifndef TILEDLIGHT_H
#define TILEDLIGHT_H

// The telescope sky's light over a large image, tile by tile: each tile gets a
// camera of its own (projectioncameras.h) and a view of the sky prepared for it
// alone, so a 4096-pixel cube face or a 16384 x 8192 panorama takes the memory
// of one band of tiles at a time. Rows come out in order, top first, as the
// file writers take them.

#include <functional>
#include <memory>
#include <vector>

#include "skycamera.h"
#include "telescopesky.h"

// The camera of one tile of the whole image.
typedef std::function<std::unique_ptr<CSkyCamera>(const SPixelRect& tile)> TILE_CAMERA;
// Told after each tile: how many of the image's pixels are done, of all.
typedef std::function<void(double done, double all)> LIGHT_PROGRESS;

// Tiles of this many pixels a side (the last ones smaller).
const int LIGHT_TILE = 1024;

class CTiledLight {
public:
  CTiledLight(const STelescopeSky& sky, int width, int height, const TILE_CAMERA& camera_of,
              int tile = LIGHT_TILE, const LIGHT_PROGRESS& progress = LIGHT_PROGRESS());

  int Width() const { return ImageWidth; }
  int Height() const { return ImageHeight; }

  // Row y's light, width x 3 floats (red, green, blue), valid until a row of
  // another band is asked for. Rows are asked for top first; a row above the
  // band in memory renders the image again from its top. Throws
  // std::bad_alloc when memory runs out.
  const float* Row(int y);

  // The band in memory: its first row and how many rows it holds.
  int Band_Top() const { return BandTop; }
  int Band_Rows() const { return BandRows; }

private:
  void Render_Band(int top);

  const STelescopeSky& Sky;
  int ImageWidth;
  int ImageHeight;
  TILE_CAMERA Camera_Of;
  int Tile;
  LIGHT_PROGRESS Progress;
  std::vector<float> Band;
  int BandTop = -1;
  int BandRows = 0;
};

// The grain seed of a request's picture (telescopetone.h), as the view uses it.
uint32_t Light_Grain_Seed(const STelescopeRequest& request);

// Tones rows top .. top + rows - 1 of width light pixels (rows top first, as
// the camera's image places them) into a picture stored bottom row first, blue,
// green, red, stride bytes a row.
void Tone_Rows_Into_Picture(const float* light, int width, int top, int rows, int height,
                            uint32_t grain_seed, unsigned char* picture, size_t stride);

#endif
