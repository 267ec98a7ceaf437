#include "equirect.h"

#include <cmath>

#include "portablemath.h"
#include "qlassert.h"

namespace {

const double PI = 3.14159265358979323846;

// Sine and cosine from the tangent of the half angle (|x| <= pi; beyond a
// quarter turn from the angle's mirror image, so half turns stay in range).
void Sine_Cosine(double x, double* sine, double* cosine)
{
  if (x > 0.5 * PI || x < -0.5 * PI) {
    Sine_Cosine((x > 0.0 ? PI : -PI) - x, sine, cosine);
    *cosine = -*cosine;
    return;
  }
  const double t = Tangent(0.5 * x);
  const double t2 = t * t;
  *sine = 2.0 * t / (1.0 + t2);
  *cosine = (1.0 - t2) / (1.0 + t2);
}

// The angle of (x, y) from the +x axis, -pi to pi.
double Angle_Of(double y, double x)
{
  if (x > 0.0) {
    return Arc_Tangent(y / x);
  }
  if (x < 0.0) {
    return y >= 0.0 ? Arc_Tangent(y / x) + PI : Arc_Tangent(y / x) - PI;
  }
  return y > 0.0 ? 0.5 * PI : (y < 0.0 ? -0.5 * PI : 0.0);
}

}  // namespace

CVector3 Equirect_Direction(double longitude, double latitude)
{
  double sin_lon;
  double cos_lon;
  double sin_lat;
  double cos_lat;
  Sine_Cosine(longitude, &sin_lon, &cos_lon);
  Sine_Cosine(latitude, &sin_lat, &cos_lat);
  return CVector3(cos_lat * sin_lon, sin_lat, -cos_lat * cos_lon);
}

CVector3 Equirect_Pixel_Direction(int column, int row, int width, int height)
{
  QL_ASSERT(width > 0 && height > 0);
  const double longitude = ((column + 0.5) / width * 2.0 - 1.0) * PI;
  const double latitude = (0.5 - (row + 0.5) / height) * PI;
  return Equirect_Direction(longitude, latitude);
}

void Equirect_Angles(const CVector3& direction, double* longitude, double* latitude)
{
  QL_ASSERT(longitude != nullptr && latitude != nullptr);
  const double horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  QL_ASSERT(horizontal > 0.0 || direction.y != 0.0);
  *longitude = Angle_Of(direction.x, -direction.z);
  *latitude = Angle_Of(direction.y, horizontal);
}

void Equirect_Position(const CVector3& direction, int width, int height, double* x, double* y)
{
  QL_ASSERT(x != nullptr && y != nullptr);
  double longitude;
  double latitude;
  Equirect_Angles(direction, &longitude, &latitude);
  *x = (longitude / PI + 1.0) * 0.5 * width;
  *y = (0.5 - latitude / PI) * height;
}
