#ifndef TELESCOPESKY_H
#define TELESCOPESKY_H

// What a telescope sky holds: a description made from one request (seed,
// settings, hour) and the request's own random sequence, the same for every
// camera and picture size. Everything lies on the sphere of directions
// (skycamera.h's frame); angles are in radians, light in linear sRGB
// primaries per reference pixel (the solid angle of SKY_REFERENCE_PIXEL
// squared), so a camera with larger pixels sees the same surface brightness.

#include <cstdint>
#include <vector>

#include "deepfield.h"
#include "skycamera.h"

// The angle of one pixel at the centre of a 1920-pixel-wide default view:
// star images and sizes are given in these units.
const double SKY_REFERENCE_PIXEL = 4.857e-4;

// One request: everything a telescope picture depends on besides its camera.
struct STelescopeRequest {
  uint32_t Seed = 0;            // the scene's seed
  SDeepFieldSettings Settings;  // scene factors, colour schemes, hour
};

// A cloud of gas: where it is, how far it reaches, its colours and the hot
// star that ionises it.
struct SSkyCloud {
  SSkyDirection Centre;
  float Radius;  // radians, where its envelope ends
  float Hydrogen[3];
  float Oxygen[3];
  float Sulphur[3];
  float Strength;
  SSkyDirection Star;              // the ionising star
  float StarReach;                 // radians: how far its light ionises
  float Reflection[3];             // starlight the dust near the star scatters, per unit density
  SSkyDirection ReflectionCentre;  // where that dust lies, beside the star
  float ReflectionReach;           // radians
  float Core;                      // extra glow of the gas around the star, 0..
};

// A hot young star of the cluster around a cloud's ionising star.
struct SHotStar {
  SSkyDirection Direction;
  float Rgb[3];  // colour, luminance 1
  float Flux;
};

struct SSkyGalaxy {
  SSkyDirection Centre;
  float Radius;  // radians
  float Cos;     // position angle on the sky
  float Sin;
  float AxisRatio;
  bool Spiral;
  int Arms;
  float Winding;
  float Phase;
  float Brightness;
  float Dust;
};

struct SSkySun {
  SSkyDirection Direction;
  float Rgb[3];  // colour, luminance 1
  float Flux;    // total light of its core, reference pixels
};

struct STelescopeSky {
  bool HasGas = false;
  bool HasDust = false;
  bool Flares = true;
  uint32_t GasSeed = 0;
  uint32_t DustSeed = 0;
  uint32_t StarSeed = 0;
  float GasFrequency = 1.0f;   // noise cycles per radian of the gas's coarsest octave
  float DustFrequency = 1.0f;  // the same for the dust
  float DustAmount = 0.0f;     // optical depth of thick dust
  float DustThreshold = 0.0f;  // noise level where dust starts
  float Lanes = 0.0f;          // depth of narrow lanes
  float StarDensity = 0.0f;    // stars per steradian above the faint limit
  float SpikeCos = 1.0f;       // the diffraction spikes' angle
  float SpikeSin = 0.0f;
  float Background[3] = {0.0f, 0.0f, 0.0f};
  std::vector<SSkyCloud> Clouds;
  std::vector<SSkyGalaxy> Galaxies;
  std::vector<SSkySun> Suns;
  std::vector<SHotStar> HotStars;
};

STelescopeSky Make_Telescope_Sky(const STelescopeRequest& request);

// A unit vector; the zero vector stays zero.
SSkyDirection Normalised(const SSkyDirection& d);
inline double Dot(const SSkyDirection& a, const SSkyDirection& b)
{
  return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

#endif
