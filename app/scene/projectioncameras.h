#ifndef PROJECTIONCAMERAS_H
#define PROJECTIONCAMERAS_H

// Cameras of the sky beyond the wallpaper's view: one tile of a cube face, one
// tile of an equirectangular panorama, and one monitor's window of a desk that
// shows one sky. A tile camera sees the part of the whole image that its tile
// covers, in the tile's own pixels, so tiles rendered one by one make the same
// image as a whole camera would, in little memory.

#include "cubeface.h"
#include "skycamera.h"
#include "windowcamera.h"

// A tile (x, y, width, height) of face of a size x size cube face, in the
// OpenGL cube-map convention (cubeface.h): a pinhole with a 90-degree field
// along the face's axis, seen as from outside the cube.
class CCubeFaceCamera : public CSkyCamera {
public:
  CCubeFaceCamera(ECubeFace face, int size, const SPixelRect& tile);

  SSkyDirection Direction_At(double x, double y) const override;
  bool Image_Point(const SSkyDirection& direction, double* x, double* y) const override;
  double Pixel_Angle(double x, double y) const override;
  bool Mirrored() const override { return true; }

private:
  ECubeFace Face;
  int Size;
  SPixelRect Tile;
};

// A tile of a width x height panorama (equirect.h). Its points of directions
// run continuously around the tile's middle longitude, so stars across a tile's
// edge, and across the panorama's wrap, land where the next tile sees them.
// A pixel's angle is the square root of its solid angle, as the view's is.
class CEquirectCamera : public CSkyCamera {
public:
  CEquirectCamera(int width, int height, const SPixelRect& tile);

  SSkyDirection Direction_At(double x, double y) const override;
  bool Image_Point(const SSkyDirection& direction, double* x, double* y) const override;
  double Pixel_Angle(double x, double y) const override;

private:
  int PanoramaWidth;
  int PanoramaHeight;
  SPixelRect Tile;
  double MiddleLongitude;
};

// One monitor's window onto the desk's image plane (oneskylayout.h).
class CWindowSkyCamera : public CSkyCamera {
public:
  explicit CWindowSkyCamera(const SWindowCamera& window);

  SSkyDirection Direction_At(double x, double y) const override;
  bool Image_Point(const SSkyDirection& direction, double* x, double* y) const override;
  double Pixel_Angle(double x, double y) const override;

private:
  SWindowCamera Window;
};

#endif
