#ifndef DEEPFIELD_H
#define DEEPFIELD_H

// The deep-field look: a dense star field of black-body colours with glows
// and spikes, emission nebulae from warped noise behind dust lanes, small
// galaxies and bright suns, with light added up in floating point and
// tone-mapped into bytes. The CPU computes every pixel (on threads, each band
// of rows on its own, so the result never depends on their timing); OpenGL
// only shows the finished picture.

// SceneStyle values.
const int SCENE_STYLE_CLASSIC = 0;
const int SCENE_STYLE_DEEP_FIELD = 1;
const int SCENE_STYLE_TELESCOPE = 2;

// The galaxy factor's default: about one picture in two has a galaxy.
const float DEFAULT_GALAXY_FACTOR = 0.3f;

// What a deep-field scene is made from: the scene settings and the hour.
struct SDeepFieldSettings {
  float Stars = 0.35f;
  float Suns = 0.15f;
  float Nebulae = 0.22f;
  float Galaxies = DEFAULT_GALAXY_FACTOR;
  int SunScheme = 0;
  int NebulaScheme = 2;
  int SunColor = 0xFFFFFF;     // colour reference 0x00BBGGRR
  int NebulaColor = 0x660000;  // colour reference 0x00BBGGRR
  bool Flares = true;
  bool DarkPatches = true;
  int Hour = 12;
};

// The stored look: SceneStyle 1 is the deep field, 2 the telescope, anything
// else classic.
int Scene_Style();
// The stored galaxy factor; outside 0..1 (or not a number) the default.
float Galaxy_Factor();
// The stored settings and the local hour.
SDeepFieldSettings Stored_Deep_Field_Settings();

// How many stars a deep field of that size aims at.
int Deep_Star_Target(float factor, int width, int height);

// Composes a scene from the scene's random sequence and computes its
// picture into rgb: height rows of width red, green, blue bytes, bottom row
// first. Throws std::bad_alloc when memory runs out.
void Compute_Deep_Field(const SDeepFieldSettings& settings, int width, int height,
                        unsigned char* rgb);

#endif
