/*
 * Converts between directions and places on the six faces of a cube map. Cube_Face_Of picks the
 * face by the largest component and divides the other two by it; Cube_Face_Direction undoes this
 * with the same signs, so the two must be changed together. Cube_Pixel_Direction goes through it
 * for pixel centres.
 */
#include "cubeface.h"

#include <cmath>

#include "qlassert.h"

const char* Cube_Face_Suffix(ECubeFace face)
{
  static const char* const SUFFIXES[CUBE_FACE_COUNT] = {"px", "nx", "py", "ny", "pz", "nz"};
  QL_ASSERT(face >= 0 && face < CUBE_FACE_COUNT);
  return SUFFIXES[face];
}

ECubeFace Cube_Face_Of(const CVector3& direction, double* s, double* t)
{
  QL_ASSERT(s != nullptr && t != nullptr);
  const double ax = std::fabs(direction.x);
  const double ay = std::fabs(direction.y);
  const double az = std::fabs(direction.z);
  QL_ASSERT(ax > 0.0 || ay > 0.0 || az > 0.0);
  ECubeFace face;
  double sc;
  double tc;
  double ma;
  // With >= in both tests a tie goes to the earlier axis, and ma is the largest size, so both
  // quotients below stay within -1 and 1.
  if (ax >= ay && ax >= az) {
    ma = ax;
    face = direction.x > 0.0 ? CUBE_POSITIVE_X : CUBE_NEGATIVE_X;
    sc = direction.x > 0.0 ? -direction.z : direction.z;
    tc = -direction.y;
  } else if (ay >= az) {
    ma = ay;
    face = direction.y > 0.0 ? CUBE_POSITIVE_Y : CUBE_NEGATIVE_Y;
    sc = direction.x;
    tc = direction.y > 0.0 ? direction.z : -direction.z;
  } else {
    ma = az;
    face = direction.z > 0.0 ? CUBE_POSITIVE_Z : CUBE_NEGATIVE_Z;
    sc = direction.z > 0.0 ? direction.x : -direction.x;
    tc = -direction.y;
  }
  *s = (sc / ma + 1.0) * 0.5;
  *t = (tc / ma + 1.0) * 0.5;
  // For example, (2, 1, 0) gives +X with s = 0.5 and t = 0.25, and Cube_Face_Direction turns that
  // back into (1, 0.5, 0).
  return face;
}

CVector3 Cube_Face_Direction(ECubeFace face, double s, double t)
{
  const double sc = 2.0 * s - 1.0;
  const double tc = 2.0 * t - 1.0;
  switch (face) {
    case CUBE_POSITIVE_X:
      return CVector3(1.0, -tc, -sc);
    case CUBE_NEGATIVE_X:
      return CVector3(-1.0, -tc, sc);
    case CUBE_POSITIVE_Y:
      return CVector3(sc, 1.0, tc);
    case CUBE_NEGATIVE_Y:
      return CVector3(sc, -1.0, -tc);
    case CUBE_POSITIVE_Z:
      return CVector3(sc, -tc, 1.0);
    case CUBE_NEGATIVE_Z:
    default:
      QL_ASSERT(face == CUBE_NEGATIVE_Z);
      return CVector3(-sc, -tc, -1.0);
  }
}

CVector3 Cube_Pixel_Direction(ECubeFace face, int column, int row, int size)
{
  QL_ASSERT(size > 0);
  return Cube_Face_Direction(face, (column + 0.5) / size, (row + 0.5) / size);
}
