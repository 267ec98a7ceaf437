#ifndef QLMATH_H
#define QLMATH_H

#include "qlassert.h"

// Tolerance of range checks and rounding tests.
const double EPSILON = 0.00001;

// Largest value of one generator draw.
const int RANDOM_MAX = 32767;

// The generator: state = state * 214013 + 2531011 (mod 2^32), each draw
// yielding bits 16..30. It is the sequence of the Windows runtime's rand(), kept
// in our own code so that one seed gives one picture in every build.
class CRandomSequence {
public:
  explicit CRandomSequence(unsigned int state) : State(state) {}

  int Draw()
  {
    State = State * 214013u + 2531011u;
    return static_cast<int>((State >> 16) & 0x7FFFu);
  }

  // One draw, mapped linearly so that draw 0 gives lower and draw 32767 upper.
  double Range(double lower, double upper)
  {
    QL_ASSERT(upper - lower > -EPSILON);
    const int r = Draw();
    // The reciprocal of 32767 instead of a division: this runs per texel.
    const double x = lower + r * (upper - lower) * 3.051850947599719e-05;
    QL_ASSERT(x - lower > -EPSILON && upper - x > -EPSILON);
    return x;
  }

  // One draw mapped onto lower..upper, both included.
  int Int(int lower, int upper);

  // Moves on as count draws would, in a number of steps that grows with the
  // logarithm of count: a later part of the sequence can start elsewhere.
  void Skip(unsigned long long count);

  unsigned int Get_State() const { return State; }

private:
  unsigned int State;
};

// The scene's one sequence, which the functions below draw from.
CRandomSequence& Scene_Random();
void Seed_Random(unsigned int seed);
// The state that the next draw starts from: Seed_Random with it repeats the sequence.
unsigned int Get_Random_State();
int Random_Draw();

inline double Random_Range(double lower, double upper)
{
  return Scene_Random().Range(lower, upper);
}

double Random_Unit();
int Random_Int(int lower, int upper);
int Round_To_Int(double x);
void Clamp(double& value, double lower, double upper);
void Clamp_Int(int& value, int lower, int upper);
double Degrees_To_Radians(double degrees);

#endif
