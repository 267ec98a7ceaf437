#include "projectioncameras.h"

#include <cmath>

#include "equirect.h"
#include "qlassert.h"

namespace {

const double PI = 3.14159265358979323846;

SSkyDirection Unit(const CVector3& v)
{
  const double inverse = 1.0 / std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return {v.x * inverse, v.y * inverse, v.z * inverse};
}

// A pinhole's pixel at (dx, dy) from its centre, focal length f: the square
// root of its solid angle.
double Pinhole_Pixel_Angle(double dx, double dy, double focal)
{
  const double d = std::sqrt(dx * dx + dy * dy + focal * focal);
  return std::sqrt(focal / d) / d;
}

}  // namespace

CCubeFaceCamera::CCubeFaceCamera(ECubeFace face, int size, const SPixelRect& tile)
    : CSkyCamera(tile.Width, tile.Height), Face(face), Size(size), Tile(tile)
{
  QL_ASSERT(face >= 0 && face < CUBE_FACE_COUNT);
  QL_ASSERT(size > 0 && tile.Width > 0 && tile.Height > 0);
}

SSkyDirection CCubeFaceCamera::Direction_At(double x, double y) const
{
  return Unit(Cube_Face_Direction(Face, (Tile.X + x) / Size, (Tile.Y + y) / Size));
}

bool CCubeFaceCamera::Image_Point(const SSkyDirection& direction, double* x, double* y) const
{
  // The direction's place on this face's plane, also beyond the face's edges.
  double ma;
  double sc;
  double tc;
  switch (Face) {
    case CUBE_POSITIVE_X:
      ma = direction.X, sc = -direction.Z, tc = -direction.Y;
      break;
    case CUBE_NEGATIVE_X:
      ma = -direction.X, sc = direction.Z, tc = -direction.Y;
      break;
    case CUBE_POSITIVE_Y:
      ma = direction.Y, sc = direction.X, tc = direction.Z;
      break;
    case CUBE_NEGATIVE_Y:
      ma = -direction.Y, sc = direction.X, tc = -direction.Z;
      break;
    case CUBE_POSITIVE_Z:
      ma = direction.Z, sc = direction.X, tc = -direction.Y;
      break;
    default:
      ma = -direction.Z, sc = -direction.X, tc = -direction.Y;
      break;
  }
  if (!(ma > 1e-6)) {
    return false;
  }
  *x = (sc / ma + 1.0) * 0.5 * Size - Tile.X;
  *y = (tc / ma + 1.0) * 0.5 * Size - Tile.Y;
  return true;
}

double CCubeFaceCamera::Pixel_Angle(double x, double y) const
{
  const double half = 0.5 * Size;
  return Pinhole_Pixel_Angle(Tile.X + x - half, Tile.Y + y - half, half);
}

CEquirectCamera::CEquirectCamera(int width, int height, const SPixelRect& tile)
    : CSkyCamera(tile.Width, tile.Height), PanoramaWidth(width), PanoramaHeight(height), Tile(tile)
{
  QL_ASSERT(width > 0 && height > 0 && tile.Width > 0 && tile.Height > 0);
  MiddleLongitude = ((tile.X + 0.5 * tile.Width) / width * 2.0 - 1.0) * PI;
}

SSkyDirection CEquirectCamera::Direction_At(double x, double y) const
{
  const double longitude = ((Tile.X + x) / PanoramaWidth * 2.0 - 1.0) * PI;
  const double latitude = (0.5 - (Tile.Y + y) / PanoramaHeight) * PI;
  // Equirect_Direction takes |longitude| < pi: the wrap's edge is the same direction.
  const double wrapped = longitude >= PI    ? longitude - 2.0 * PI
                         : longitude <= -PI ? longitude + 2.0 * PI
                                            : longitude;
  const double clamped = latitude > 0.5 * PI    ? 0.5 * PI
                         : latitude < -0.5 * PI ? -0.5 * PI
                                                : latitude;
  const CVector3 d = Equirect_Direction(wrapped, clamped);
  return {d.x, d.y, d.z};
}

bool CEquirectCamera::Image_Point(const SSkyDirection& direction, double* x, double* y) const
{
  const CVector3 d(direction.X, direction.Y, direction.Z);
  if (d.x == 0.0 && d.y == 0.0 && d.z == 0.0) {
    return false;
  }
  double longitude;
  double latitude;
  Equirect_Angles(d, &longitude, &latitude);
  // Within half a turn of the tile's middle, so the tile's edges never cut a star.
  while (longitude < MiddleLongitude - PI) {
    longitude += 2.0 * PI;
  }
  while (longitude >= MiddleLongitude + PI) {
    longitude -= 2.0 * PI;
  }
  *x = (longitude / PI + 1.0) * 0.5 * PanoramaWidth - Tile.X;
  *y = (0.5 - latitude / PI) * PanoramaHeight - Tile.Y;
  return true;
}

double CEquirectCamera::Pixel_Angle(double, double y) const
{
  // A pixel spans its row's height and its column's width times the cosine of
  // its latitude; near the poles the cosine is held at a quarter, so a star
  // there stays within the pixels a star image may take.
  const double latitude = (0.5 - (Tile.Y + y) / PanoramaHeight) * PI;
  const double x = latitude * latitude;
  // cos(x) to better than 1e-9 for |x| <= pi/2, from its series.
  double cosine = 1.0;
  double term = 1.0;
  for (int k = 1; k <= 12; k++) {
    term *= -x / ((2.0 * k - 1.0) * (2.0 * k));
    cosine += term;
  }
  cosine = cosine > 0.25 ? cosine : 0.25;
  return std::sqrt(PI / PanoramaHeight * (2.0 * PI / PanoramaWidth) * cosine);
}

CWindowSkyCamera::CWindowSkyCamera(const SWindowCamera& window)
    : CSkyCamera(window.Width, window.Height), Window(window)
{
  QL_ASSERT(window.Width > 0 && window.Height > 0 && window.Focal > 0.0);
}

// The same arithmetic as the view camera's, so a window that is the whole view
// gives the view's bits.
SSkyDirection CWindowSkyCamera::Direction_At(double x, double y) const
{
  const double dx = Window.Left + x;
  const double dy = -(Window.Top + y);
  const double inverse = 1.0 / std::sqrt(dx * dx + dy * dy + Window.Focal * Window.Focal);
  return {dx * inverse, dy * inverse, -Window.Focal * inverse};
}

bool CWindowSkyCamera::Image_Point(const SSkyDirection& direction, double* x, double* y) const
{
  if (!(direction.Z < -1e-6)) {
    return false;
  }
  const double scale = Window.Focal / -direction.Z;
  *x = direction.X * scale - Window.Left;
  *y = -(direction.Y * scale) - Window.Top;
  return true;
}

double CWindowSkyCamera::Pixel_Angle(double x, double y) const
{
  return Pinhole_Pixel_Angle(Window.Left + x, Window.Top + y, Window.Focal);
}
