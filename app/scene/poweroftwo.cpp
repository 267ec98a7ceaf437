#include "poweroftwo.h"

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
