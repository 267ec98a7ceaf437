#ifndef TELESCOPESTARS_H
#define TELESCOPESTARS_H

// The telescope sky's stars, at directions. The sphere is cut into cells
// (the six faces of a cube, each STAR_CELLS x STAR_CELLS), and each cell's
// stars come from a sequence of its own seeded from the sky and the cell, so
// a camera makes only the stars of the cells it sees, and every camera of one
// sky sees the same stars. Flux is the star's whole light in reference
// pixels (telescopesky.h): the number brighter than F falls as F^-0.85;
// colours are those of real star populations as photographs show them.

#include <vector>

#include "skycamera.h"
#include "telescopesky.h"

const int STAR_CELLS = 40;
const int STAR_FACES = 6;

struct SSkyStar {
  SSkyDirection Direction;
  float Rgb[3];  // colour, luminance 1
  float Flux;
  bool Front;  // in front of the dust
};

// The direction of a point of a face, a and b in -1..1.
SSkyDirection Face_Direction(int face, double a, double b);

// Appends the stars of one cell.
void Add_Cell_Stars(const STelescopeSky& sky, int face, int i, int j, std::vector<SSkyStar>* stars);

#endif
