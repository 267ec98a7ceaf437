/*
 * Computes one telescope picture in memory and draws it as tiles.
 */
#include "telescopedraw.h"

#include <cstddef>
#include <memory>

#include "deepdraw.h"
#include "deepfield.h"
#include "qlmath.h"
#include "telescope.h"

void Draw_Telescope(int width, int height)
{
  STelescopeRequest request;
  // Read before the three draws, so the seed is the state this picture found, not the one left for
  // the next.
  request.Seed = Get_Random_State();
  for (int i = 0; i < 3; i++) {
    Random_Draw();
  }
  request.Settings = Stored_Deep_Field_Settings();
  // Every byte is written: no need to clear the block first.
  std::unique_ptr<unsigned char[]> picture(
      new unsigned char[static_cast<size_t>(width) * height * 3]);
  Compute_Telescope(request, width, height, picture.get());
  Draw_Picture_Tiles(picture.get(), width, height);
}
