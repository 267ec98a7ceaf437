#ifndef EQUIRECT_H
#define EQUIRECT_H

// The equirectangular panorama: columns from longitude -180 to +180 degrees,
// rows from latitude +90 to -90, direction (cos lat sin lon, sin lat,
// -cos lat cos lon), so the centre looks along -Z as the wallpaper does.
// Computed from the portable elementary functions, the same bits in every build.

#include "vector3.h"

// The unit direction of longitude and latitude in radians (|lon| <= pi, |lat| <= pi/2).
CVector3 Equirect_Direction(double longitude, double latitude);

// The direction through the centre of pixel (column, row) of a width x height panorama.
CVector3 Equirect_Pixel_Direction(int column, int row, int width, int height);

// Longitude (-pi to pi) and latitude (-pi/2 to pi/2) of a direction of any length but zero.
void Equirect_Angles(const CVector3& direction, double* longitude, double* latitude);

// Where a direction falls in a width x height panorama, in pixels from the
// left and top edges (a pixel's centre is at .5).
void Equirect_Position(const CVector3& direction, int width, int height, double* x, double* y);

#endif
