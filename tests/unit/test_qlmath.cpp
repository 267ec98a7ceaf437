/*
 * Pins the random sequence and the small numeric helpers to exact results, because a change in one
 * draw or one rounding would change what a given seed produces. The free functions share one
 * scene-wide sequence, so the tests that depend on its position seed it first and then count draws
 * from there. Separate CRandomSequence objects serve as independent references to compare with it.
 * The death tests at the end cover ranges whose upper end lies below the lower one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "qlmath.h"

namespace {

// The runtime's rand() after srand(1).
const int SEED_1_SEQUENCE[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};

// Finds a seed whose next draw is the wanted value, so exact figures can be checked.
unsigned int Seed_Giving_Draw(int wanted)
{
  // The wanted value must lie within 0..32767, or the search never ends. The search leaves the
  // scene sequence one draw past the seed it found, so callers seed again with the result.
  for (unsigned int seed = 0;; ++seed) {
    Seed_Random(seed);
    if (Random_Draw() == wanted) {
      return seed;
    }
  }
}

TEST(RandomSequence, MatchesTheRuntimeGeneratorForSeedOne)
{
  Seed_Random(1);
  for (int expected : SEED_1_SEQUENCE) {
    EXPECT_EQ(expected, Random_Draw());
  }
}

// Skipping n draws lands where n draws do, from any start; the whole period of
// 2^32 comes back to the start.
TEST(RandomSequence, SkipLandsWhereTheDrawsDo)
{
  // Zero must leave the state untouched, and the larger counts are compared with as many real
  // draws.
  const unsigned long long counts[] = {0, 1, 2, 3, 7, 64, 1000, 4225, 1050625, 3000017};
  const unsigned int starts[] = {0u, 1u, 0x89ABCDEFu, 0xFFFFFFFFu};
  for (unsigned int start : starts) {
    for (unsigned long long count : counts) {
      CRandomSequence drawn(start);
      for (unsigned long long i = 0; i < count; ++i) {
        drawn.Draw();
      }
      CRandomSequence skipped(start);
      skipped.Skip(count);
      EXPECT_EQ(drawn.Get_State(), skipped.Get_State()) << start << " + " << count;
      EXPECT_EQ(drawn.Draw(), skipped.Draw()) << start << " + " << count;
    }
    CRandomSequence around(start);
    around.Skip(1ull << 32);
    EXPECT_EQ(start, around.Get_State());
    // The sequence is back at its start here, so 2^32 + 5 steps must equal 5.
    around.Skip((1ull << 32) + 5);
    CRandomSequence five(start);
    five.Skip(5);
    EXPECT_EQ(five.Get_State(), around.Get_State());
  }
}

// The scene's functions draw from the scene's sequence and from nowhere else.
TEST(RandomSequence, SceneFunctionsUseTheSceneSequence)
{
  Seed_Random(1);
  EXPECT_EQ(1u, Scene_Random().Get_State());
  CRandomSequence own(1);
  EXPECT_EQ(SEED_1_SEQUENCE[0], own.Draw());
  EXPECT_EQ(SEED_1_SEQUENCE[0], Random_Draw());
  EXPECT_EQ(SEED_1_SEQUENCE[1], Scene_Random().Draw());
  EXPECT_EQ(SEED_1_SEQUENCE[1], own.Draw());
  // Both sequences have made two draws by now, so each takes the third, 6334: 2 + 6334 % 8 = 8.
  EXPECT_EQ(own.Int(2, 9), Random_Int(2, 9));
  EXPECT_EQ(own.Range(-3.0, 7.0), Random_Range(-3.0, 7.0));
}

TEST(RandomSequence, DrawsStayWithinFifteenBits)
{
  Seed_Random(12345);
  for (int i = 0; i < 100000; ++i) {
    const int r = Random_Draw();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
  }
}

TEST(RandomSequence, EveryHelperConsumesExactlyOneDraw)
{
  // Ranges holding a single value are included because they too must use up a draw; otherwise the
  // arguments would shift everything drawn later.
  const std::vector<std::pair<const char*, std::function<void()>>> helpers = {
      {"Random_Range", [] { Random_Range(-3.0, 7.0); }},
      {"Random_Range empty", [] { Random_Range(5.0, 5.0); }},
      {"Random_Unit", [] { Random_Unit(); }},
      {"Random_Int", [] { Random_Int(2, 9); }},
      {"Random_Int single", [] { Random_Int(0, 0); }},
  };
  for (const auto& helper : helpers) {
    Seed_Random(1);
    helper.second();
    // After exactly one draw from seed 1 the next is 18467; a helper that took none would leave 41
    // here.
    EXPECT_EQ(SEED_1_SEQUENCE[1], Random_Draw()) << helper.first;
  }
}

// The state is the seed of what follows: reading it takes no draw, and seeding
// with it continues the sequence exactly.
TEST(RandomSequence, StateReadsWithoutADrawAndReseedsTheSameSequence)
{
  Seed_Random(1);
  EXPECT_EQ(1u, Get_Random_State());
  EXPECT_EQ(1u, Get_Random_State());
  EXPECT_EQ(SEED_1_SEQUENCE[0], Random_Draw());
  const unsigned int state = Get_Random_State();
  // One step gives 2745024, whose bits from 16 upwards hold 41, the first draw of the sequence.
  EXPECT_EQ(1u * 214013u + 2531011u, state);
  std::vector<int> rest;
  // Starts at 1 because the first value was drawn before the state was read.
  for (size_t i = 1; i < sizeof(SEED_1_SEQUENCE) / sizeof(SEED_1_SEQUENCE[0]); i++) {
    rest.push_back(Random_Draw());
  }
  Seed_Random(state);
  for (size_t i = 0; i < rest.size(); i++) {
    EXPECT_EQ(rest[i], Random_Draw()) << i;
    EXPECT_EQ(SEED_1_SEQUENCE[i + 1], rest[i]) << i;
  }
}

TEST(RandomRange, EndsAreReachedExactly)
{
  Seed_Random(Seed_Giving_Draw(0));
  EXPECT_EQ(0.0, Random_Range(0.0, 1.0));
  Seed_Random(Seed_Giving_Draw(32767));
  EXPECT_EQ(1.0, Random_Range(0.0, 1.0));
  // The largest draw must give the upper end itself, with no rounding error even over a wide
  // range.
  Seed_Random(Seed_Giving_Draw(32767));
  EXPECT_EQ(60000.0, Random_Range(1900.0, 60000.0));
}

TEST(RandomRange, ProductIsFormedInTheWrittenOrder)
{
  Seed_Random(Seed_Giving_Draw(12345));
  // The comparison is exact, so the order of the factors matters: grouping them differently can
  // round the last bit differently. The value is about 1.579.
  const double expected = -2.0 + 12345 * (7.5 - -2.0) * 3.051850947599719e-05;
  EXPECT_EQ(expected, Random_Range(-2.0, 7.5));
}

TEST(RandomRange, EmptyRangeAndTolerance)
{
  Seed_Random(77);
  EXPECT_EQ(5.0, Random_Range(5.0, 5.0));
  // The upper end is 0.000005 below the lower one, which the tolerance in the range check still
  // accepts.
  const double x = Random_Range(5.0, 4.999995);
  EXPECT_NEAR(5.0, x, 0.00001);
}

TEST(RandomInt, RangesAndRemainder)
{
  Seed_Random(1);
  EXPECT_EQ(7, Random_Int(7, 7));
  Seed_Random(1);
  EXPECT_EQ(41 % 10, Random_Int(0, 9));
  Seed_Random(1);
  // Both ends count, so there are 11 values: 41 % 11 = 8, and -5 + 8 = 3.
  EXPECT_EQ(-5 + 41 % 11, Random_Int(-5, 5));
}

TEST(RoundToInt, HalvesAwayFromZeroAndTinyValuesToZero)
{
  // The case -2.5 to -3 tells this rule apart from rounding to even and from adding a half and
  // taking the floor, which both give -2.
  const struct {
    double x;
    int expected;
  } cases[] = {
      {0.5, 1}, {-0.5, -1}, {0.000005, 0}, {-0.000005, 0}, {1.49, 1},
      {2.5, 3}, {-2.5, -3}, {0.0, 0},      {-1.49, -1},    {199.6, 200},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, Round_To_Int(c.x)) << c.x;
  }
}

TEST(Clamp, DoublesAndInts)
{
  double v = 1.2;
  Clamp(v, 0.0, 1.0);
  EXPECT_EQ(1.0, v);
  v = -0.5;
  Clamp(v, 0.0, 1.0);
  EXPECT_EQ(0.0, v);
  v = 0.5;
  Clamp(v, 0.0, 1.0);
  EXPECT_EQ(0.5, v);

  int i = 25;
  Clamp_Int(i, 0, 20);
  EXPECT_EQ(20, i);
  i = -3;
  Clamp_Int(i, 0, 20);
  EXPECT_EQ(0, i);
  i = 7;
  Clamp_Int(i, 0, 20);
  EXPECT_EQ(7, i);
}

TEST(DegreesToRadians, UsesTheProgramsPi)
{
  EXPECT_DOUBLE_EQ(3.1415927, Degrees_To_Radians(180.0));
  // Fails if the shorter pi is replaced by the full double value, which would slightly change
  // every converted angle.
  EXPECT_NE(3.141592653589793, Degrees_To_Radians(180.0));
  EXPECT_EQ(0.0, Degrees_To_Radians(0.0));
}

using MathDeathTest = ::testing::Test;

TEST_F(MathDeathTest, InvertedRangesEndTheProcess)
{
  EXPECT_EXIT(Random_Range(5.0, 4.0), ::testing::ExitedWithCode(1),
              "Assert: upper - lower > -EPSILON");
  EXPECT_EXIT(Random_Int(3, 2), ::testing::ExitedWithCode(1), "Assert: lower <= upper");
  EXPECT_EXIT(
      {
        double v = 0;
        Clamp(v, 1.0, 0.0);
      },
      ::testing::ExitedWithCode(1), "Assert: upper - lower > -EPSILON");
  EXPECT_EXIT(
      {
        int v = 0;
        Clamp_Int(v, 1, 0);
      },
      ::testing::ExitedWithCode(1), "Assert: upper >= lower");
}

}  // namespace
