#ifndef SKYMEASURES_H
#define SKYMEASURES_H

// Measures of a sky picture that say how much it looks like a telescope
// photograph: how its structure is shaped (coherence, ridges, fine structure,
// the power spectrum's slope, edges, dark lanes), what its stars look like
// and how grainy its dark sky is. Each is defined exactly in skymeasures.cpp.
// The picture is 8-bit red, green, blue bytes, rows top first; luma below is
// 0.2126 R + 0.7152 G + 0.0722 B of the bytes as they are (0..255).

#include <vector>

struct SSkyPicture {
  int Width = 0;
  int Height = 0;
  std::vector<unsigned char> Rgb;  // Width * Height * 3
};

struct SSkyMeasures {
  double Coherence;         // structure-tensor coherence, 0..1
  double RidgeEnergy;       // share of Hessian energy in thin bright ridges, 0..1
  double FineStructure;     // 3-10 px structure relative to brightness
  double SpectrumSlope;     // power-spectrum slope over wavelengths 16..128 px
  double EdgeSharpness;     // sharpness of the strongest non-star edges, 0..1
  double LaneDepth;         // depth of narrow dark lanes, 0..1
  double RedStarShare;      // share of stars with B/R <= 0.4, 0..1
  double StarSaturation;    // median star saturation, 0..1
  double BrightStarsPerMp;  // stars >= 128 levels above the sky, per megapixel
  double Grain;             // noise of the dark sky, levels
};

// The names of the measures in SSkyMeasures' order, and their values.
const int SKY_MEASURE_COUNT = 10;
extern const char* const SKY_MEASURE_NAMES[SKY_MEASURE_COUNT];
void Measure_Values(const SSkyMeasures& m, double values[SKY_MEASURE_COUNT]);

// The centre side x side square (or the whole picture where it is smaller).
SSkyPicture Centre_Crop(const SSkyPicture& picture, int side);

// Every measure of the picture (at least 64 x 64 pixels).
SSkyMeasures Measure_Sky(const SSkyPicture& picture);

#endif
