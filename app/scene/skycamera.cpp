#include "skycamera.h"

#include <cmath>

#include "portablemath.h"
#include "qlassert.h"

CViewCamera::CViewCamera(int width, int height, double fov_x_degrees)
    : CSkyCamera(width, height), CentreX(width * 0.5), CentreY(height * 0.5)
{
  QL_ASSERT(width > 0 && height > 0);
  QL_ASSERT(fov_x_degrees > 0.0 && fov_x_degrees < 180.0);
  const double half = fov_x_degrees * (3.14159265358979323846 / 360.0);
  Focal = CentreX / Tangent(half);
}

SSkyDirection CViewCamera::Direction_At(double x, double y) const
{
  const double dx = x - CentreX;
  const double dy = CentreY - y;
  const double inverse = 1.0 / std::sqrt(dx * dx + dy * dy + Focal * Focal);
  return {dx * inverse, dy * inverse, -Focal * inverse};
}

bool CViewCamera::Image_Point(const SSkyDirection& direction, double* x, double* y) const
{
  // Directions at or behind the eye's plane have no point; those just in
  // front of it land far outside the image.
  if (!(direction.Z < -1e-6)) {
    return false;
  }
  const double scale = Focal / -direction.Z;
  *x = CentreX + direction.X * scale;
  *y = CentreY - direction.Y * scale;
  return true;
}

double CViewCamera::Pixel_Angle(double x, double y) const
{
  // A pixel at distance d from the eye, seen at an angle whose cosine is
  // Focal / d, covers Focal / d^3 steradians.
  const double dx = x - CentreX;
  const double dy = CentreY - y;
  const double d = std::sqrt(dx * dx + dy * dy + Focal * Focal);
  return std::sqrt(Focal / d) / d;
}
