#ifndef TELESCOPEGAS_H
#define TELESCOPEGAS_H

// The telescope sky's gas and dust as functions of direction. The coarse
// part (cloud envelopes, ionising light, colours, the coarse octaves of the
// density, dust and lane fields) varies slowly and may be sampled on a grid
// and interpolated; the fine part adds the octaves down to a few pixels of
// the camera that looks (their number follows the pixel's angle, the last
// one faded in) and turns the fields into light and transmission. Coarse
// plus fine is the same function for every camera: only the finest octaves
// that a pixel can show come and go with its size.
//
// Light is linear sRGB per reference pixel (telescopesky.h); transmission is
// the share of the light from behind the dust that passes (0..1).

#include "skycamera.h"
#include "telescopesky.h"

struct SGasCoarse {
  float Color[3];     // emission per unit density: envelopes, palettes, ionisation
  float RimColor[3];  // light of ionised rims per unit of dust edge
  float Density;      // the density field's coarse octaves (before the log-normal)
  float Dust;         // the dust field's coarse octaves
  float DustToward;   // the same a step towards the ionising star
  float Lane;         // the lane field's coarse octaves
  float Cover;        // where dust may lie: 0 outside the clouds' reach .. 1
};
const int GAS_COARSE_FLOATS = 11;

// The coarse part at a direction.
void Coarse_Gas(const STelescopeSky& sky, const SSkyDirection& direction, SGasCoarse* coarse);

// Adds the fine octaves for a pixel of that angle and gives the gas's light
// behind the dust (behind), the light in front of it (front: rims facing
// the ionising stars, a faint foreground) and the dust's transmission.
void Fine_Gas(const STelescopeSky& sky, const SSkyDirection& direction, float pixel_angle,
              const SGasCoarse& coarse, float behind[3], float front[3], float* transmission);

#endif
