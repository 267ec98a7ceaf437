#ifndef PORTABLEMATH_H
#define PORTABLEMATH_H

// Elementary functions computed from additions, multiplications and divisions
// only, so that every build gives the same bits: the runtime libraries differ
// in the last bit of pow, tan and atan for some arguments (the 32-bit Windows
// runtime computes them on the x87 unit), which moves pixels. Each result is
// the exact value rounded to the nearest double but in cases too rare to meet.

// 2 raised to the power exponent.
double Power_Of_Two(double exponent);

// The tangent of x radians, for |x| < pi/2.
double Tangent(double x);

// The angle in radians, between -pi/2 and pi/2, whose tangent is x.
double Arc_Tangent(double x);

#endif
