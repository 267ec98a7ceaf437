/*
 * Converts stored settings into values a scene can use: object counts from factors, colours from
 * packed integers, and the camera's visible height. The counts pass through Bounded_Product before
 * they become an int and are clamped afterwards.
 */
#include "composition.h"

#include "camera3d.h"
#include "portablemath.h"
#include "qlmath.h"

namespace {

// A stored factor can be anything a float holds; products beyond the cap (or
// not a number) are brought into the int range before rounding.
double Bounded_Product(float factor, double scale, int cap)
{
  const double product = factor * scale;
  // Written as a negation so that not-a-number also lands here; it gives 0, and products of -1 or
  // less give -1.
  if (!(product > -1.0)) {
    return product < 0.0 ? -1.0 : 0.0;
  }
  // One above the cap is enough for the later clamp: a sun factor of 5 gives 1000, then 201, then
  // 200.
  return product > cap + 1.0 ? cap + 1.0 : product;
}

}  // namespace

int Sun_Target_Count(float factor)
{
  int count = Round_To_Int(Bounded_Product(factor, 200.0, MAX_SUNS));
  Clamp_Int(count, 0, MAX_SUNS);
  return count;
}

int Star_Target_Count(float factor)
{
  int count = Round_To_Int(Bounded_Product(factor, 20000.0, MAX_STARS));
  Clamp_Int(count, 0, MAX_STARS);
  return count;
}

int Nebula_Target_Count(float factor)
{
  // A factor of 0.99 gives 19.8 and so 19 nebulae.
  int count = static_cast<int>(Bounded_Product(factor, 20.0, MAX_NEBULAE));
  Clamp_Int(count, 0, MAX_NEBULAE);
  return count;
}

CVector4 Color_From_Reference(int color_reference, double scale, double alpha)
{
  const unsigned int bits = static_cast<unsigned int>(color_reference);
  // Red sits in the lowest byte: 0x000080FF at scale 1 gives red 1, green about 0.5 and blue 0.
  const int red = static_cast<int>(bits & 0xFFu);
  const int green = static_cast<int>((bits >> 8) & 0xFFu);
  const int blue = static_cast<int>((bits >> 16) & 0xFFu);
  return CVector4(red * scale / 255.0, green * scale / 255.0, blue * scale / 255.0, alpha);
}

double Visible_Half_Height(double distance)
{
  // FovY must already be set through Set_Aspect_Ratio. At 90 degrees the tangent of half the angle
  // is 1, so the result equals the distance.
  return Tangent(Degrees_To_Radians(Camera3D.FovY * 0.5)) * distance;
}
