/*
 * Adds the light of galaxies to a band of floating-point pixels. Image_Galaxy prepares a galaxy
 * for one camera, giving its axes on the sky and a box of pixels; Add_Galaxy then turns each pixel
 * of the box within the band into offsets along those axes, and Galaxy_Light gives the colour
 * there.
 */
#include "telescopegalaxy.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "deepmath.h"

namespace {

SSkyDirection Cross(const SSkyDirection& a, const SSkyDirection& b)
{
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

// Light of the galaxy at offsets (u, v) in units of its radius along its
// major and minor axes on the sky.
void Galaxy_Light(const SSkyGalaxy& g, float u, float v, float rgb[3])
{
  // Undoes the slant: at an axis ratio of 0.5, v = 0.4 lies at radius 0.8 of the disc. The ratio
  // must not be zero.
  const float minor = v / g.AxisRatio;
  const float r2 = u * u + minor * minor;
  rgb[0] = rgb[1] = rgb[2] = 0.0f;
  if (r2 >= 1.6f * 1.6f) {
    return;
  }
  const float r = std::sqrt(r2);
  // Falls to zero exactly at the 1.6 cut-off, so no rim shows; at radius 0.8 it is 0.75.
  const float edge = 1.0f - r2 / (1.6f * 1.6f);
  const float bulge = Quick_Exp(-r / 0.09f) * 1.6f;
  if (!g.Spiral) {
    const float body = Quick_Exp(-7.0f * std::sqrt(std::max(r, 1e-4f)));
    const float light = g.Brightness * (40.0f * body + 0.5f * bulge) * edge;
    rgb[0] = light * 1.10f;
    rgb[1] = light * 0.95f;
    rgb[2] = light * 0.78f;
    return;
  }
  const float disc = Quick_Exp(-r / 0.28f);
  const float theta = Deep_Atan2(minor, u);
  // An angle that grows with the logarithm of the radius winds the arms into logarithmic spirals.
  // The floor of 0.02 keeps the logarithm finite at the centre.
  const float wind = g.Winding * Deep_Log(std::max(r, 0.02f));
  const float wave = Deep_Cos(static_cast<float>(g.Arms) * (theta - wind) + g.Phase);
  const float arm = 0.5f + 0.5f * wave;
  // Cubing narrows the arms: a crest stays 1, but 0.5 drops to 0.125.
  const float arms = arm * arm * arm;
  // Dust along the disc's near side when it is seen at a slant.
  const float lane = g.AxisRatio < 0.6f ? std::fabs(minor - 0.15f * (0.6f - g.AxisRatio)) : 1.0f;
  const float dust = lane < 0.12f ? 1.0f - g.Dust * (1.0f - lane / 0.12f) : 1.0f;
  const float young = g.Brightness * disc * (0.25f + 1.4f * arms) * edge * dust;
  const float old = g.Brightness * bulge * dust;
  rgb[0] = old * 1.10f + young * 0.78f;
  rgb[1] = old * 0.95f + young * 0.86f;
  rgb[2] = old * 0.75f + young * 1.15f;
}

}  // namespace

// Returns false when the camera has no point for the centre, leaving image unwritten, or when the
// box misses the picture.
bool Image_Galaxy(const CSkyCamera& camera, const SSkyGalaxy& galaxy, SImageGalaxy* image)
{
  double x = 0.0;
  double y = 0.0;
  if (!camera.Image_Point(galaxy.Centre, &x, &y)) {
    return false;
  }
  image->Sky = galaxy;
  const SSkyDirection& c = galaxy.Centre;
  // Near the poles +Y is almost parallel to the centre and their cross product would nearly
  // vanish, so +X takes over.
  const SSkyDirection up =
      std::fabs(c.Y) < 0.9 ? SSkyDirection{0.0, 1.0, 0.0} : SSkyDirection{1.0, 0.0, 0.0};
  const SSkyDirection east = Normalised(Cross(up, c));
  const SSkyDirection north = Cross(c, east);
  // Turned by the position angle.
  image->East = {galaxy.Cos * east.X + galaxy.Sin * north.X,
                 galaxy.Cos * east.Y + galaxy.Sin * north.Y,
                 galaxy.Cos * east.Z + galaxy.Sin * north.Z};
  image->North = Cross(c, image->East);
  const double angle = camera.Pixel_Angle(std::min(std::max(x, 0.0), double(camera.Width())),
                                          std::min(std::max(y, 0.0), double(camera.Height())));
  // Reaches a little past the 1.6 radii where the light ends: radius 0.01 at 0.0005 radians per
  // pixel gives 36 pixels.
  const double reach = 1.7 * galaxy.Radius / angle + 2.0;
  image->X0 = static_cast<int>(std::max(-1.0, std::floor(x - reach)));
  image->X1 = static_cast<int>(std::min(double(camera.Width()), std::floor(x + reach)));
  image->Y0 = static_cast<int>(std::max(-1.0, std::floor(y - reach)));
  image->Y1 = static_cast<int>(std::min(double(camera.Height()), std::floor(y + reach)));
  return image->X1 >= 0 && image->Y1 >= 0 && image->X0 < camera.Width() &&
         image->Y0 < camera.Height();
}

void Add_Galaxy(const CSkyCamera& camera, const SImageGalaxy& galaxy, const SPixelRect& band,
                float* light)
{
  // Both ends are inclusive; without an overlap the start exceeds the end and the loops do
  // nothing.
  const int x0 = std::max(band.X, galaxy.X0);
  const int x1 = std::min(band.X + band.Width - 1, galaxy.X1);
  const int y0 = std::max(band.Y, galaxy.Y0);
  const int y1 = std::min(band.Y + band.Height - 1, galaxy.Y1);
  const double inverse = 1.0 / galaxy.Sky.Radius;
  for (int y = y0; y <= y1; y++) {
    for (int x = x0; x <= x1; x++) {
      const SSkyDirection d = camera.Direction_At(x + 0.5, y + 0.5);
      // The offsets are projections, which are just as small on the opposite side of the sky;
      // without this test a second image would appear there.
      if (Dot(d, galaxy.Sky.Centre) <= 0.0) {
        continue;
      }
      const float u = static_cast<float>(Dot(d, galaxy.East) * inverse);
      const float v = static_cast<float>(Dot(d, galaxy.North) * inverse);
      float rgb[3];
      Galaxy_Light(galaxy.Sky, u, v, rgb);
      float* out = light + (static_cast<size_t>(y - band.Y) * band.Width + (x - band.X)) * 3;
      out[0] += rgb[0];
      out[1] += rgb[1];
      out[2] += rgb[2];
    }
  }
}
