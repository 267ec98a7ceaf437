#include "qlmath.h"

namespace {
CRandomSequence SceneSequence(1);
}

void CRandomSequence::Skip(unsigned long long count)
{
  // n steps of x -> a x + c are x -> multiplier x + increment; the step is
  // squared for every bit of n.
  unsigned int multiplier = 1u;
  unsigned int increment = 0u;
  unsigned int a = 214013u;
  unsigned int c = 2531011u;
  while (count != 0) {
    if ((count & 1u) != 0) {
      multiplier *= a;
      increment = increment * a + c;
    }
    c = (a + 1u) * c;
    a *= a;
    count >>= 1;
  }
  State = State * multiplier + increment;
}

int CRandomSequence::Int(int lower, int upper)
{
  QL_ASSERT(lower <= upper);
  const int r = Draw();
  // The span is computed in 64 bits so that a full int range cannot overflow.
  const long long span = static_cast<long long>(upper) - lower + 1;
  const int x = static_cast<int>(lower + r % span);
  QL_ASSERT(x >= lower && upper >= x);
  return x;
}

CRandomSequence& Scene_Random()
{
  return SceneSequence;
}

void Seed_Random(unsigned int seed)
{
  SceneSequence = CRandomSequence(seed);
}

unsigned int Get_Random_State()
{
  return SceneSequence.Get_State();
}

int Random_Draw()
{
  return SceneSequence.Draw();
}

double Random_Unit()
{
  return Random_Range(0.0, 1.0);
}

int Random_Int(int lower, int upper)
{
  return SceneSequence.Int(lower, upper);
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
