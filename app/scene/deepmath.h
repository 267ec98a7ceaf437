#ifndef DEEPMATH_H
#define DEEPMATH_H

// The deep-field look's arithmetic: elementary functions, noise and colours
// from additions, multiplications, divisions, floor and sqrt only (each of
// them rounded the same in every build), so that one seed gives the same
// float values everywhere.

#include <cstdint>

const float DEEP_PI = 3.14159265f;

// Sine and cosine of x radians, any x of a picture's range.
float Deep_Sin(float x);
float Deep_Cos(float x);
// The angle of (x, y) in -pi..pi; 0 for the origin.
float Deep_Atan2(float y, float x);
// Natural logarithm of x > 0.
float Deep_Log(float x);
// e^-tau for tau >= 0 within a few per cent: the light that a layer of dust
// of optical depth tau lets through.
float Transmission(float tau);
// e^x in double from the portable power of two (tables only).
double Deep_Exp(double x);
// e^x in float for -80 < x < 80, within about 2e-6 of it: a polynomial of
// the fraction and an exact scaling by a power of two, fast enough per pixel.
float Quick_Exp(float x);

// Gradient noise in about -1..1, smooth, of period 1 between lattice points.
float Gradient_Noise(float x, float y, uint32_t seed);
// Octaves of gradient noise, each twice the frequency and gain times the
// amplitude of the one before, turned between octaves against grid patterns.
float Fractal_Noise(float x, float y, int octaves, float gain, uint32_t seed);
// Like Fractal_Noise from 1 - |noise|: sharp crests that read as filaments.
float Ridged_Noise(float x, float y, int octaves, uint32_t seed);

// A 32-bit hash of three numbers, for per-pixel and per-lattice values.
uint32_t Deep_Hash(uint32_t a, uint32_t b, uint32_t c);

// The colour of a black body of the given temperature (2,500 to 30,000 K),
// linear sRGB of luminance 1; green lies between red and blue, so no star
// turns green or magenta.
void Blackbody_Color(float kelvin, float rgb[3]);

// The sRGB byte of a tone-mapped linear value t in 0..1, from sqrt(t).
unsigned char Encode_Srgb(float t);
// The same encoding as a level 0 .. 255 before rounding, so that grain or
// dither can be added first.
float Srgb_Level(float t);

// The filmic curve: linear light of any size to 0..1 with a dark toe and a
// shoulder that rolls bright light off instead of clipping it.
inline float Filmic(float x)
{
  const float v = x * (2.51f * x + 0.03f) / (x * (2.43f * x + 0.59f) + 0.14f);
  return v < 1.0f ? v : 1.0f;
}

#endif
