#include "portablemath.h"

#include <cmath>

#include "qlassert.h"

namespace {

// A value carried as an unevaluated sum hi + lo, about 106 bits of precision.
struct CDoubleDouble {
  double Hi;
  double Lo;
};

CDoubleDouble Two_Sum(double a, double b)
{
  const double s = a + b;
  const double v = s - a;
  const double e = (a - (s - v)) + (b - v);
  return {s, e};
}

CDoubleDouble Quick_Two_Sum(double a, double b)
{
  const double s = a + b;
  return {s, b - (s - a)};
}

// Exact product by splitting each factor into halves of 26 bits; no fused
// multiply-add, which not every build has.
CDoubleDouble Two_Product(double a, double b)
{
  const double SPLITTER = 134217729.0;  // 2^27 + 1
  const double ta = SPLITTER * a;
  const double a_hi = ta - (ta - a);
  const double a_lo = a - a_hi;
  const double tb = SPLITTER * b;
  const double b_hi = tb - (tb - b);
  const double b_lo = b - b_hi;
  const double p = a * b;
  const double e = ((a_hi * b_hi - p) + a_hi * b_lo + a_lo * b_hi) + a_lo * b_lo;
  return {p, e};
}

CDoubleDouble Add(CDoubleDouble a, CDoubleDouble b)
{
  CDoubleDouble s = Two_Sum(a.Hi, b.Hi);
  s.Lo += a.Lo + b.Lo;
  return Quick_Two_Sum(s.Hi, s.Lo);
}

CDoubleDouble Multiply(CDoubleDouble a, CDoubleDouble b)
{
  CDoubleDouble p = Two_Product(a.Hi, b.Hi);
  p.Lo += a.Hi * b.Lo + a.Lo * b.Hi;
  return Quick_Two_Sum(p.Hi, p.Lo);
}

CDoubleDouble Divide(CDoubleDouble a, double b)
{
  const double q1 = a.Hi / b;
  const CDoubleDouble p = Two_Product(q1, b);
  const double rest = ((a.Hi - p.Hi) - p.Lo) + a.Lo;
  const double q2 = rest / b;
  return Quick_Two_Sum(q1, q2);
}

CDoubleDouble Negate(CDoubleDouble a)
{
  return {-a.Hi, -a.Lo};
}

CDoubleDouble Divide(CDoubleDouble a, CDoubleDouble b)
{
  const double q1 = a.Hi / b.Hi;
  const CDoubleDouble rest = Add(a, Negate(Multiply({q1, 0.0}, b)));
  return Quick_Two_Sum(q1, rest.Hi / b.Hi);
}

const CDoubleDouble ONE = {1.0, 0.0};
const CDoubleDouble HALF_PI = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};

// sin x and cos x by their Taylor series and Horner's rule:
// sin x = x (1 - x^2/(2*3) (1 - x^2/(4*5) (...))),
// cos x = 1 - x^2/(1*2) (1 - x^2/(3*4) (...)).
// For |x| <= 1.6 the terms fall below 2^-110 before x^40/40!.
void Sine_And_Cosine(CDoubleDouble x, CDoubleDouble& sine, CDoubleDouble& cosine)
{
  const CDoubleDouble x2 = Multiply(x, x);
  CDoubleDouble s = ONE;
  CDoubleDouble c = ONE;
  for (int k = 40; k >= 2; k -= 2) {
    s = Add(ONE, Negate(Divide(Multiply(x2, s), k * (k + 1.0))));
    c = Add(ONE, Negate(Divide(Multiply(x2, c), (k - 1.0) * k)));
  }
  sine = Multiply(x, s);
  cosine = c;
}

}  // namespace

double Power_Of_Two(double exponent)
{
  QL_ASSERT(exponent > -1000.0 && exponent < 1000.0);
  // 2^exponent = 2^n * e^(f ln 2) with |f| <= 0.5; the scaling by 2^n is exact.
  const double n = std::floor(exponent + 0.5);
  const double f = exponent - n;
  const CDoubleDouble LN2 = {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};
  const CDoubleDouble y = Multiply({f, 0.0}, LN2);

  // Taylor series by Horner's rule; |y| <= 0.35, so 27 terms leave an error far
  // below the last bit.
  CDoubleDouble sum = {1.0, 0.0};
  for (int k = 27; k >= 1; --k) {
    sum = Add({1.0, 0.0}, Divide(Multiply(y, sum), k));
  }
  return std::ldexp(sum.Hi + sum.Lo, static_cast<int>(n));
}

double Tangent(double x)
{
  QL_ASSERT(x > -1.5707963 && x < 1.5707963);
  CDoubleDouble sine;
  CDoubleDouble cosine;
  Sine_And_Cosine({x, 0.0}, sine, cosine);
  const CDoubleDouble t = Divide(sine, cosine);
  return t.Hi + t.Lo;
}

double Arc_Tangent(double x)
{
  QL_ASSERT(x > -1e300 && x < 1e300);
  if (x < 0.0) {
    return -Arc_Tangent(-x);
  }
  if (x == 0.0) {
    return x;
  }
  // A first guess within 0.005 of the angle a, then Newton's method on
  // f(y) = sin y - x cos y = sqrt(1 + x^2) sin(y - a): each step takes the
  // error e to about e^3/3, so three steps reach the double-double's precision.
  double guess;
  if (x <= 1.0) {
    guess = x / (1.0 + 0.28 * x * x);
  } else {
    const double inverse = 1.0 / x;
    guess = HALF_PI.Hi - inverse / (1.0 + 0.28 * inverse * inverse);
  }
  CDoubleDouble y = {guess, 0.0};
  const CDoubleDouble tangent = {x, 0.0};
  for (int step = 0; step < 4; ++step) {
    CDoubleDouble sine;
    CDoubleDouble cosine;
    Sine_And_Cosine(y, sine, cosine);
    const CDoubleDouble f = Add(sine, Negate(Multiply(tangent, cosine)));
    const CDoubleDouble slope = Add(cosine, Multiply(tangent, sine));
    y = Add(y, Negate(Divide(f, slope)));
  }
  return y.Hi + y.Lo;
}
