/*
 * Maps between pixels of a flat perspective image and view directions looking down -z, with the
 * focal length in pixels tying both ways together.
 */
#include "windowcamera.h"

#include <cmath>

#include "portablemath.h"
#include "qlassert.h"

namespace {

const double PI = 3.14159265358979323846;

}  // namespace

SWindowCamera View_Window_Camera(int width, int height, double fov_degrees)
{
  QL_ASSERT(width > 0 && height > 0);
  QL_ASSERT(fov_degrees > 0.0 && fov_degrees < 180.0);
  SWindowCamera camera;
  // PI / 360 halves the angle and turns it into radians: width 1920 at 90 degrees gives 960 / tan
  // 45 = 960.
  camera.Focal = (width * 0.5) / Tangent(fov_degrees * (PI / 360.0));
  camera.Left = -0.5 * width;
  camera.Top = -0.5 * height;
  camera.Width = width;
  camera.Height = height;
  return camera;
}

CVector3 Window_Pixel_Direction(const SWindowCamera& camera, double x, double y)
{
  CVector3 direction((camera.Left + x + 0.5) / camera.Focal, -(camera.Top + y + 0.5) / camera.Focal,
                     -1.0);
  direction.Normalize();
  return direction;
}

// Undoes the projection without taking off the half pixel, so the centre of pixel 10 comes back as
// 10.5.
bool Window_Position(const SWindowCamera& camera, const CVector3& direction, double* x, double* y)
{
  QL_ASSERT(x != nullptr && y != nullptr);
  // Written negated so a NaN z fails too; x and y then stay unwritten.
  if (!(direction.z < 0.0)) {
    return false;
  }
  *x = direction.x / -direction.z * camera.Focal - camera.Left;
  *y = -direction.y / -direction.z * camera.Focal - camera.Top;
  return true;
}

double Window_Pixel_Angle(const SWindowCamera& camera, double x, double y)
{
  const double u = (camera.Left + x + 0.5) / camera.Focal;
  const double v = (camera.Top + y + 0.5) / camera.Focal;
  // A pixel at angle a off the axis spans cos(a)^2 / focal along the radius.
  return 1.0 / (camera.Focal * (1.0 + u * u + v * v));
}
