#ifndef WINDOWCAMERA_H
#define WINDOWCAMERA_H

// A pinhole camera at the centre of the sky looking along -Z, +Y up, +X right,
// whose picture is a window cut from one image plane: the whole view of a
// wallpaper, or one monitor's part of a desk that shows one sky. Pixels of two
// windows on the same plane that touch continue each other exactly.

#include "vector3.h"

struct SWindowCamera {
  double Focal;  // the plane's distance in pixels
  double Left;   // the window's top-left corner on the plane, in pixels from
  double Top;    // the point straight ahead (x to the right, y down)
  int Width;
  int Height;
};

// The view of a width x height wallpaper with a horizontal field of
// fov_degrees (more than 0, less than 180), centred straight ahead.
SWindowCamera View_Window_Camera(int width, int height, double fov_degrees);

// The unit direction through the centre of pixel (x, y), row 0 at the top.
CVector3 Window_Pixel_Direction(const SWindowCamera& camera, double x, double y);

// Where a direction in front of the camera (z < 0) falls, in pixels from the
// window's left and top edges (a pixel's centre is at .5). False behind it.
bool Window_Position(const SWindowCamera& camera, const CVector3& direction, double* x, double* y);

// The angle in radians one pixel spans at (x, y): smaller away from the centre.
double Window_Pixel_Angle(const SWindowCamera& camera, double x, double y);

#endif
