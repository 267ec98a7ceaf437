/*
 * Cuts one window per monitor from a single image plane. The primary monitor's centre is the
 * origin, and each camera gets its rectangle's offset from there with one common focal length,
 * without which the sky would break at the shared edges.
 */
#include "oneskylayout.h"

#include "portablemath.h"
#include "qlassert.h"

namespace {

const double PI = 3.14159265358979323846;

double Larger(double a, double b)
{
  return a > b ? a : b;
}

}  // namespace

void Compose_One_Sky_Cameras(const SSpanLayout& layout, double fov_degrees,
                             SWindowCamera cameras[MAX_SPAN_MONITORS])
{
  QL_ASSERT(layout.Count >= 1 && layout.Count <= MAX_SPAN_MONITORS);
  QL_ASSERT(cameras != nullptr);
  const SScreenRect& primary = layout.Scenes[0];
  const SWindowCamera view = View_Window_Camera(primary.Width, primary.Height, fov_degrees);
  // Straight ahead is the primary monitor's centre, in picture pixels.
  const double centre_x = primary.Left + 0.5 * primary.Width;
  const double centre_y = primary.Top + 0.5 * primary.Height;
  const double reach =
      Larger(Larger(centre_x, layout.Width - centre_x), Larger(centre_y, layout.Height - centre_y));
  // Dividing by 360 gives half the field in radians. With reach 2880 the focal length is at least
  // 2880 / tan 75°, about 772 pixels; a longer one narrows the field, so the larger value wins.
  const double least_focal = reach / Tangent(MAX_DESK_FIELD_DEGREES * PI / 360.0);
  const double focal = Larger(view.Focal, least_focal);
  for (int i = 0; i < layout.Count; i++) {
    const SScreenRect& scene = layout.Scenes[i];
    cameras[i].Focal = focal;
    cameras[i].Left = scene.Left - centre_x;
    cameras[i].Top = scene.Top - centre_y;
    cameras[i].Width = scene.Width;
    cameras[i].Height = scene.Height;
  }
}
