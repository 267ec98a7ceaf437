#ifndef CUBEFACE_H
#define CUBEFACE_H

// The OpenGL cube-map convention: which face a direction falls on and where,
// and back. A face is addressed as seen from outside the cube, so the -Z face
// is the view along -Z mirrored left to right. Row 0 of a face file is t = 0.

#include "vector3.h"

enum ECubeFace {
  CUBE_POSITIVE_X,
  CUBE_NEGATIVE_X,
  CUBE_POSITIVE_Y,
  CUBE_NEGATIVE_Y,
  CUBE_POSITIVE_Z,
  CUBE_NEGATIVE_Z,
  CUBE_FACE_COUNT
};

// "px", "nx", "py", "ny", "pz", "nz": the file name suffixes, in face order.
const char* Cube_Face_Suffix(ECubeFace face);

// The face of the major axis of direction (any length but zero; a tie goes to
// X before Y before Z) and s, t from 0 to 1 on it.
ECubeFace Cube_Face_Of(const CVector3& direction, double* s, double* t);

// The direction, not normalised (its major component is +-1), of s, t on face.
CVector3 Cube_Face_Direction(ECubeFace face, double s, double t);

// The direction through the centre of pixel (column, row) of a size x size face.
CVector3 Cube_Pixel_Direction(ECubeFace face, int column, int row, int size);

#endif
