#ifndef TELESCOPEGALAXY_H
#define TELESCOPEGALAXY_H

// Small galaxies of the telescope sky as a camera sees them: a spiral (bulge,
// logarithmic arms with knots, a dust lane when seen edge-on) or an
// elliptical, evaluated at each pixel's direction in the galaxy's own plane
// of the sky. Light as in telescopelight.h.

#include "skycamera.h"
#include "telescopesky.h"

struct SImageGalaxy {
  SSkyGalaxy Sky;
  SSkyDirection East;  // the galaxy's axes across its direction
  SSkyDirection North;
  int X0, X1, Y0, Y1;  // the pixels it may light
};

// False when the camera does not see it.
bool Image_Galaxy(const CSkyCamera& camera, const SSkyGalaxy& galaxy, SImageGalaxy* image);

// Adds its light to a band's light buffer (rows top first).
void Add_Galaxy(const CSkyCamera& camera, const SImageGalaxy& galaxy, const SPixelRect& band,
                float* light);

#endif
