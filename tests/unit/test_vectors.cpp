/*
 * Checks vector arithmetic, conversion to float and clamping on values with known results, then
 * the preconditions that end the process. Comparisons are exact except after Normalize, whose
 * division may round.
 */
#include <gtest/gtest.h>

#include "vector3.h"
#include "vector4.h"

namespace {

TEST(Vector3, DefaultsToZeroAndNormalizes)
{
  CVector3 v;
  EXPECT_EQ(0.0, v.x);
  EXPECT_EQ(0.0, v.y);
  EXPECT_EQ(0.0, v.z);
  v.Set(3, 4, 0);
  v.Normalize();
  EXPECT_NEAR(0.6, v.x, 1e-15);
  EXPECT_NEAR(0.8, v.y, 1e-15);
  EXPECT_EQ(0.0, v.z);
}

TEST(Vector3, ArithmeticAndFloatArray)
{
  const CVector3 a(1, 2, 3);
  const CVector3 b(0.5, -1, 4);
  // Component by component: (1.5, 1, 7) doubled is (3, 2, 14), and taking b away leaves (2.5, 3,
  // 10).
  const CVector3 c = (a + b) * 2.0 - b;
  EXPECT_EQ(2.5, c.x);
  EXPECT_EQ(3.0, c.y);
  EXPECT_EQ(10.0, c.z);
  CVector3 d = a;
  // The compound operator must return the object itself, not a copy.
  EXPECT_EQ(&d, &(d *= 3.0));
  EXPECT_EQ(9.0, d.z);
  float f[3];
  CVector3(0.1, -1e10, 3).Get_Float_Array(f);
  EXPECT_EQ(0.1f, f[0]);
  EXPECT_EQ(-1e10f, f[1]);
  EXPECT_EQ(3.0f, f[2]);
}

TEST(Vector4, ClampForcesEachComponent)
{
  CVector4 v(1.2, -0.5, 0.5, 1);
  v.Clamp(0, 1);
  EXPECT_EQ(1.0, v.x);
  EXPECT_EQ(0.0, v.y);
  EXPECT_EQ(0.5, v.z);
  EXPECT_EQ(1.0, v.w);
  CVector4 nearly(3, 3, 3, 3);
  nearly.Clamp(1, 0.999995);  // empty by less than the tolerance: accepted
  // With the ends slightly crossed, the upper one decides.
  EXPECT_EQ(0.999995, nearly.x);
}

using VectorDeathTest = ::testing::Test;

TEST_F(VectorDeathTest, BrokenPreconditionsEndTheProcess)
{
  // A zero vector has no direction, so normalizing it would divide by zero.
  EXPECT_EXIT(CVector3().Normalize(), ::testing::ExitedWithCode(1), "Assert: length > 0");
  EXPECT_EXIT(CVector3(1, 0, 0).Get_Float_Array(nullptr), ::testing::ExitedWithCode(1),
              "Assert: float_array != NULL");
  EXPECT_EXIT(CVector4().Clamp(1, 0), ::testing::ExitedWithCode(1),
              "Assert: upper - lower > -EPSILON");
}

}  // namespace
