#include "qlmath.h"

namespace {
unsigned int RandomState = 1;
}

void Seed_Random(unsigned int seed)
{
  RandomState = seed;
}

unsigned int Get_Random_State()
{
  return RandomState;
}

int Random_Draw()
{
  RandomState = RandomState * 214013u + 2531011u;
  return static_cast<int>((RandomState >> 16) & 0x7FFFu);
}

double Random_Unit()
{
  return Random_Range(0.0, 1.0);
}

int Random_Int(int lower, int upper)
{
  QL_ASSERT(lower <= upper);
  const int r = Random_Draw();
  // The span is computed in 64 bits so that a full int range cannot overflow.
  const long long span = static_cast<long long>(upper) - lower + 1;
  const int x = static_cast<int>(lower + r % span);
  QL_ASSERT(x >= lower && upper >= x);
  return x;
}

int Round_To_Int(double x)
{
  if (x > EPSILON) {
    return static_cast<int>(x + 0.5);
  }
  if (x < -EPSILON) {
    return static_cast<int>(x - 0.5);
  }
  return 0;
}

void Clamp(double& value, double lower, double upper)
{
  QL_ASSERT(upper - lower > -EPSILON);
  if (value < lower) {
    value = lower;
  } else if (value > upper) {
    value = upper;
  }
}

void Clamp_Int(int& value, int lower, int upper)
{
  QL_ASSERT(upper >= lower);
  if (value < lower) {
    value = lower;
  } else if (value > upper) {
    value = upper;
  }
}

double Degrees_To_Radians(double degrees)
{
  // 3.1415927 / 180, the program's own value of pi, not the exact one.
  return degrees * 0.01745329277777778;
}
