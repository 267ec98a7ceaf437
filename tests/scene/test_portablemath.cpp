#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "portablemath.h"

namespace {

struct CCase {
  double Argument;
  double Value;  // worked out to 60 digits and rounded to the nearest double
};

// The half view angle in radians that the program computes for a picture of
// this width and height (179 degrees across, its own value of pi).
double Half_View(double width, double height)
{
  return 179.0 / (width / height) * 0.5 * 0.01745329277777778;
}

double Smoothness_Of_Draw(int r)
{
  return 0.4 + r * (0.75 - 0.4) * 3.051850947599719e-05;
}

TEST(PowerOfTwo, WholeExponentsAreExact)
{
  EXPECT_EQ(1.0, Power_Of_Two(0.0));
  EXPECT_EQ(0.5, Power_Of_Two(-1.0));
  EXPECT_EQ(8.0, Power_Of_Two(3.0));
  EXPECT_EQ(std::ldexp(1.0, -40), Power_Of_Two(-40.0));
  EXPECT_EQ(std::sqrt(0.5), Power_Of_Two(-0.5));
}

TEST(PowerOfTwo, CloseToTheLibraryForEveryDrawableSmoothness)
{
  // Smoothness is Random_Range(0.4, 0.75): 32768 possible values.
  for (int r = 0; r <= 32767; ++r) {
    const double smoothness = Smoothness_Of_Draw(r);
    ASSERT_NEAR(std::pow(2.0, -smoothness), Power_Of_Two(-smoothness), 1.2e-16) << "draw " << r;
  }
}

TEST(PowerOfTwo, CorrectlyRoundedWhereRuntimeLibrariesDisagree)
{
  // The draws whose decay differs in the last bit between the native and the
  // Windows runtime, with 2^-smoothness worked out to 60 digits and rounded.
  struct CCase {
    int Draw;
    double Decay;
  };
  const CCase CASES[] = {
      {280, 0x1.833849962883cp-1},   {2351, 0x1.7d53e9b5add95p-1},  {2912, 0x1.7bbf48cf8f160p-1},
      {3330, 0x1.7a92e32431445p-1},  {4053, 0x1.788d7d8e7b599p-1},  {5293, 0x1.751c89e01c813p-1},
      {5388, 0x1.74d9611703891p-1},  {7643, 0x1.6ead04db20c73p-1},  {7651, 0x1.6ea7758e8ad8dp-1},
      {7690, 0x1.6e8c5c2e358fbp-1},  {8958, 0x1.6b1f8a5effcadp-1},  {9652, 0x1.69431d72a98c4p-1},
      {12859, 0x1.60c90d28742fap-1}, {14857, 0x1.5b9ae544f1607p-1}, {15727, 0x1.595f8b04a6ec2p-1},
      {17050, 0x1.5601b75a0a987p-1}, {21623, 0x1.4a9ef77a317b4p-1}, {25909, 0x1.404b4c8b66e56p-1},
      {25958, 0x1.402d8eb77f69fp-1}, {26860, 0x1.3e0bfe6e4a967p-1}, {27854, 0x1.3bb6fd6dd83cap-1},
      {28689, 0x1.39c4ddfb66763p-1}, {28796, 0x1.39854213a4bc2p-1}, {28815, 0x1.3979f7e400d15p-1},
      {29071, 0x1.38e2020dab42ap-1}, {32615, 0x1.30c7a27415e91p-1},

  };
  for (const CCase& c : CASES) {
    EXPECT_EQ(c.Decay, Power_Of_Two(-Smoothness_Of_Draw(c.Draw))) << "draw " << c.Draw;
  }
}

TEST(Tangent, CorrectlyRoundedForTheViewsAndWhereLibrariesDisagree)
{
  const CCase CASES[] = {
      {Half_View(1920, 1080), 0x1.34d540df58bfcp+0},
      {Half_View(1024, 768), 0x1.2f633f6a0c491p+1},
      {Half_View(1280, 1024), 0x1.80c83f873b543p+1},
      {Half_View(2560, 1080), 0x1.8c8b60a6f74f0p-1},
      // The landscape view a portrait picture gets (9:16).
      {179.0 * 0.5625 * 0.5 * 0.01745329277777778, 0x1.34d540df58bfcp+0},
      {0x1.5798ee2308c3ap-27, 0x1.5798ee2308c3ap-27},
      {0.5, 0x1.17b4f5bf3474ap-1},
      {1.5, 0x1.c33ed50b88777p+3},
      // Arguments whose tangent glibc rounds the other way.
      {-0x1.429cd6615568cp-2, -0x1.4dba62a105affp-2},
      {-0x1.50cda7b344f8cp+0, -0x1.eab71152751b3p+1},
      {-0x1.87affe6a4b6d0p-4, -0x1.88e2c2e837931p-4},
  };
  for (const CCase& c : CASES) {
    EXPECT_EQ(c.Value, Tangent(c.Argument)) << std::hexfloat << c.Argument;
  }
  EXPECT_EQ(0.0, Tangent(0.0));
}

TEST(ArcTangent, CorrectlyRoundedForTheViewsAndWhereLibrariesDisagree)
{
  const CCase CASES[] = {
      // tan(half landscape view) / aspect ratio of portrait pictures (9:16, 3:4).
      {0x1.1284ab7132719p+1, 0x1.226e2fb3c1d11p+0},
      {0x1.9484548d65b6cp+1, 0x1.43aba7ede2617p+0},
      {1.0, 0x1.921fb54442d18p-1},
      {0x1.0c6f7a0b5ed8dp-20, 0x1.0c6f7a0b5e767p-20},
      {0.25, 0x1.f5b75f92c80ddp-3},
      {2.0, 0x1.1b6e192ebbe44p+0},
      {1e6, 0x1.921fa47d4b30dp+0},
      // Arguments whose arc tangent glibc rounds the other way.
      {-0x1.3ba2a2f3c0b68p+5, -0x1.8ba301e07f77dp+0},
      {-0x1.821b8d6aa0884p+3, -0x1.7cf49242677ebp+0},
      {0x1.8005e10aeb3a0p+1, 0x1.3fc2a3b5b1a55p+0},
  };
  for (const CCase& c : CASES) {
    EXPECT_EQ(c.Value, Arc_Tangent(c.Argument)) << std::hexfloat << c.Argument;
  }
}

TEST(ArcTangent, KeepsTheSignOfZeroAndApproachesAQuarterTurn)
{
  EXPECT_EQ(0.0, Arc_Tangent(0.0));
  EXPECT_FALSE(std::signbit(Arc_Tangent(0.0)));
  EXPECT_TRUE(std::signbit(Arc_Tangent(-0.0)));
  EXPECT_EQ(0x1.921fb54442d18p+0, Arc_Tangent(1e200));
  EXPECT_EQ(-0x1.921fb54442d18p+0, Arc_Tangent(-1e200));
}

TEST(TangentAndArcTangent, OddAndCloseToTheLibraryEverywhere)
{
  for (int i = 1; i < 20000; ++i) {
    const double x = i * (1.5707 / 20000);
    const double t = Tangent(x);
    ASSERT_EQ(-t, Tangent(-x)) << std::hexfloat << x;
    ASSERT_NEAR(std::tan(x), t, std::fabs(t) * DBL_EPSILON) << std::hexfloat << x;
    const double y = t * (i % 7 + 0.5);
    const double a = Arc_Tangent(y);
    ASSERT_EQ(-a, Arc_Tangent(-y)) << std::hexfloat << y;
    ASSERT_NEAR(std::atan(y), a, a * DBL_EPSILON) << std::hexfloat << y;
  }
}

}  // namespace
