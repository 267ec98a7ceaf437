/*
 * Checks Power_Of_Two against exact powers, std::pow and correctly rounded constants, using
 * exponents formed from raw random draws.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "poweroftwo.h"

namespace {

// Maps draw 0 to 0.4 and draw 32767 to about 0.75. Keep the order of operations: another rounding
// of the exponent could miss the exact constants below.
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
  // Comparable exactly because IEEE square roots are correctly rounded.
  EXPECT_EQ(std::sqrt(0.5), Power_Of_Two(-0.5));
}

TEST(PowerOfTwo, CloseToTheLibraryForEveryDrawableSmoothness)
{
  // Smoothness is Random_Range(0.4, 0.75): 32768 possible values.
  for (int r = 0; r <= 32767; ++r) {
    const double smoothness = Smoothness_Of_Draw(r);
    // Results lie between about 0.59 and 0.76, where neighbouring doubles are 2^-53, about
    // 1.11e-16, apart. The tolerance therefore lets a difference of one step pass, but not two.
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
    // Needs exact equality, since a tolerance would hide the last-bit difference these draws were
    // picked for.
    EXPECT_EQ(c.Decay, Power_Of_Two(-Smoothness_Of_Draw(c.Draw))) << "draw " << c.Draw;
  }
}

}  // namespace
