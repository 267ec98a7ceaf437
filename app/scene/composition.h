#ifndef COMPOSITION_H
#define COMPOSITION_H

#include "vector4.h"

// Colour schemes of SunColorEnum and NebulaColorEnum.
const int COLOR_SCHEME_CHOSEN = 0;
const int COLOR_SCHEME_RANDOM = 1;
const int COLOR_SCHEME_MIXTURE = 2;

const int MAX_SUNS = 200;
const int MAX_STARS = 20000;
const int MAX_NEBULAE = 20;

// How many objects of a kind a scene aims at, from the setting's factor. The
// factor is a float setting; the product is taken in double.
int Sun_Target_Count(float factor);
int Star_Target_Count(float factor);
// Nebulae truncate where suns and stars round.
int Nebula_Target_Count(float factor);

// A Windows colour reference 0x00BBGGRR as (red, green, blue, alpha) in 0..scale.
CVector4 Color_From_Reference(int color_reference, double scale, double alpha);

// Half the visible height of the 3D camera at a distance in front of the eye.
double Visible_Half_Height(double distance);

#endif
