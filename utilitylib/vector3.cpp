/*
 * Scales a vector to length one and narrows it to floats.
 */
#include "vector3.h"

#include <cmath>

#include "qlassert.h"

void CVector3::Normalize()
{
  const double length = std::sqrt(x * x + y * y + z * z);
  // A zero vector has no direction, and its reciprocal would be infinite.
  QL_ASSERT(length > 0);
  const double reciprocal = 1.0 / length;
  x *= reciprocal;
  y *= reciprocal;
  z *= reciprocal;
}

// The caller's array needs room for three floats.
void CVector3::Get_Float_Array(float* float_array) const
{
  QL_ASSERT(float_array != NULL);
  float_array[0] = static_cast<float>(x);
  float_array[1] = static_cast<float>(y);
  float_array[2] = static_cast<float>(z);
}
