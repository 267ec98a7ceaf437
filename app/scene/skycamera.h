#ifndef SKYCAMERA_H
#define SKYCAMERA_H

// Cameras onto the sky. A camera maps a point of its image to a direction of
// the sky and a direction back to a point of its image; every layer of the
// sky is a function of direction, so a wallpaper, a cube face or a panorama
// is one camera's view of the same sky.
//
// Conventions every camera keeps:
// - A direction is a unit vector in the sky's frame: +X right, +Y up, +Z
//   towards the viewer; the wallpaper's view camera looks along -Z.
// - An image point is in pixels: x from the image's left edge (0) to its
//   right edge (Width), y from its top edge (0) down to its bottom edge
//   (Height). Pixel (i, j) is the square [i, i + 1) x [j, j + 1) with its
//   centre at (i + 0.5, j + 0.5); row 0 is the top row.
// - Pixel_Angle is the angular size of one pixel at an image point in
//   radians (the square root of its solid angle), so that star images,
//   glows and noise octaves can be sized to the pixels that show them.
// - Every value is computed from additions, multiplications, divisions and
//   square roots (and the project's own tangent), the same in every build.

struct SSkyDirection {
  double X;
  double Y;
  double Z;
};

// A rectangle of a camera's image in whole pixels: columns X .. X + Width - 1,
// rows Y .. Y + Height - 1 (row 0 the top row). A band of the image.
struct SPixelRect {
  int X;
  int Y;
  int Width;
  int Height;
};

class CSkyCamera {
public:
  virtual ~CSkyCamera() = default;

  int Width() const { return ImageWidth; }
  int Height() const { return ImageHeight; }
  SPixelRect Whole_Image() const { return {0, 0, ImageWidth, ImageHeight}; }

  // The direction seen at an image point.
  virtual SSkyDirection Direction_At(double x, double y) const = 0;
  // The image point of a direction: false where the camera has none (behind
  // a pinhole); the point may lie outside the image, near its edge.
  virtual bool Image_Point(const SSkyDirection& direction, double* x, double* y) const = 0;
  // The angular size of one pixel at an image point, radians.
  virtual double Pixel_Angle(double x, double y) const = 0;
  // True for an image that shows the sky mirrored (a cube face, addressed as
  // seen from outside the cube): the camera's own artefacts, such as
  // diffraction spikes, are mirrored with it.
  virtual bool Mirrored() const { return false; }

protected:
  CSkyCamera(int width, int height) : ImageWidth(width), ImageHeight(height) {}

private:
  int ImageWidth;
  int ImageHeight;
};

// The wallpaper's field of view, horizontal, in degrees: a wide telescope
// frame, about the angle a nebula complex fills in the deep field's framing.
const double DEFAULT_VIEW_FOV_DEGREES = 50.0;

// A pinhole camera at the centre of the sky looking along -Z, +Y up, +X to the
// right, with square pixels and the given horizontal field of view (more than
// 0 and less than 180 degrees).
class CViewCamera : public CSkyCamera {
public:
  CViewCamera(int width, int height, double fov_x_degrees = DEFAULT_VIEW_FOV_DEGREES);

  SSkyDirection Direction_At(double x, double y) const override;
  bool Image_Point(const SSkyDirection& direction, double* x, double* y) const override;
  double Pixel_Angle(double x, double y) const override;

  // Distance of the image plane from the eye, in pixels.
  double Focal_Length() const { return Focal; }

private:
  double Focal;
  double CentreX;
  double CentreY;
};

#endif
