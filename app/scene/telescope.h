#ifndef TELESCOPE_H
#define TELESCOPE_H

// The telescope look: a sky of gas, dust, stars, galaxies and suns defined on
// the sphere of directions (telescopesky.h), seen through the wallpaper's view
// camera (skycamera.h), its light added up in floating point
// (telescopelight.h) and toned into bytes (telescopetone.h). A function of
// one request and the picture's size: it reads no settings, random sequence
// or other global state.

#include "skycamera.h"
#include "telescopesky.h"

// Computes the picture into rgb: height rows of width red, green, blue bytes,
// bottom row first (as OpenGL takes them). Works in bands of rows on the
// threads of Parallel_For. Throws std::bad_alloc when memory runs out, on any
// thread.
void Compute_Telescope(const STelescopeRequest& request, int width, int height, unsigned char* rgb);

// The bytes of one rectangle of that picture only (rows top first, rect in
// the picture's pixels, row 0 its top row): the same bytes as the whole
// picture has there, for a crop at the picture's own scale.
void Compute_Telescope_Rect(const STelescopeRequest& request, int width, int height,
                            const SPixelRect& rect, unsigned char* rgb);

#endif
