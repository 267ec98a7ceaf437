#ifndef SKYNOISE_H
#define SKYNOISE_H

// Noise in three dimensions for fields on the sphere of directions (a
// direction scaled by a frequency is a point of the volume), so that a field
// has no seam and no pinched pole in any camera. Additions,
// multiplications and floor only: the same bits in every build.

#include <cstdint>

// Gradient noise in about -1..1, smooth, of period 1 between lattice points.
float Noise3(float x, float y, float z, uint32_t seed);

// Octaves first_octave .. first_octave + octaves - 1 of a fractal sum of
// Noise3: octave i has i doublings of the frequency (turned about an oblique
// axis between octaves, so no lattice shows) and amplitude gain^i. Sums of
// two ranges of octaves add up to the sum of both.
float Fractal3(float x, float y, float z, int first_octave, int octaves, float gain, uint32_t seed);

// Octaves as Fractal3's, in one pass: first_octave .. first_octave + whole -
// 1 at full weight, then one more at weight share (none where share is 0).
// Those from billow_from on are folded, 2 |noise| less its mean, so each is
// rounded swells parted by sharp dark creases (billows, not ridges).
const float BILLOW_MEAN = 0.44f;
float Octaves3(float x, float y, float z, int first_octave, int whole, float share, int billow_from,
               float gain, uint32_t seed);

#endif
