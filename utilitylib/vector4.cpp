/*
 * Limits all four components to one range; :: reaches the free Clamp, which the member hides.
 */
#include "vector4.h"

#include "qlassert.h"
#include "qlmath.h"

void CVector4::Clamp(double lower, double upper)
{
  QL_ASSERT(upper - lower > -EPSILON);
  ::Clamp(x, lower, upper);
  ::Clamp(y, lower, upper);
  ::Clamp(z, lower, upper);
  ::Clamp(w, lower, upper);
}
