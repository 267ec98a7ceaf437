#ifndef TELESCOPETONE_H
#define TELESCOPETONE_H

// How the telescope look's light becomes bytes: an exposure, a filmic curve
// per channel (bright light rolls off through its colour into white), the
// sRGB encoding, and a fine grain added before rounding, so the dark sky is
// never flat digital black and gradients never band. The grain of a pixel
// depends only on the seed and the pixel's place in the camera's image, so
// bands of any size give the same bytes.

#include <cstddef>
#include <cstdint>

#include "skycamera.h"

// The grain's standard deviation, in levels of the 8-bit picture.
const float GRAIN_LEVELS = 1.3f;

// Tones band.Width x band.Height pixels of light (telescopelight.h's layout:
// rows top first) into bytes red, green, blue: the band's top row goes to
// out, each further row row_step bytes on (negative for a picture stored
// bottom row first).
void Tone_Map_Band(const float* light, const SPixelRect& band, uint32_t grain_seed,
                   unsigned char* out, std::ptrdiff_t row_step);

#endif
