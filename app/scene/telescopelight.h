#ifndef TELESCOPELIGHT_H
#define TELESCOPELIGHT_H

// How the telescope sky's light reaches a camera: gas and dust evaluated per
// pixel direction, galaxies, and the images of stars and suns spread over
// the pixels they light, all added up in floating point.
//
// A light buffer holds, for every pixel of a band (a rectangle of the
// camera's image), red, green and blue floats: linear light in sRGB
// primaries, as surface brightness per reference pixel (telescopesky.h), so
// the same sky gives the same values for pixels of any size; the tone curve
// (telescopetone.h) has not been applied. Rows run top first: the buffer
// starts with the band's top row (image row band.Y), each row band.Width
// pixels, left to right. Values are finite and at least 0; they can exceed 1
// (a star's core, a sun).
//
// Everything is computed from the sky and the camera alone, on any thread,
// from additions, multiplications, divisions, square roots, floor and the
// project's own elementary functions: one sky and camera give the same bits
// in every build, whatever the bands and threads.

#include <memory>
#include <vector>

#include "skycamera.h"
#include "telescopesky.h"

// A sky prepared for one camera, or for one region of its image: the stars
// and galaxies it sees at their image points, and the gas's coarse part on a
// grid of its image. Making one takes the time of a few bands; rendering a
// band (inside the region) reads it only, so several threads may render bands
// of one view at once. A region's bands have the same light as the whole
// image's there. Throws std::bad_alloc when memory runs out.
class CTelescopeView {
public:
  CTelescopeView(const STelescopeSky& sky, const CSkyCamera& camera);
  CTelescopeView(const STelescopeSky& sky, const CSkyCamera& camera, const SPixelRect& region);
  ~CTelescopeView();
  CTelescopeView(const CTelescopeView&) = delete;
  CTelescopeView& operator=(const CTelescopeView&) = delete;

  // The light of one band (inside the camera's image) into light:
  // band.Width * band.Height * 3 floats, rows top first.
  void Render_Light(const SPixelRect& band, float* light) const;

  struct SData;

private:
  std::unique_ptr<SData> Data;
};

// The linear light of one request through a camera, one band of its image.
// (For many bands, make the sky and a CTelescopeView once.)
void Render_Telescope_Light(const STelescopeRequest& request, const CSkyCamera& camera,
                            const SPixelRect& band, float* light);

#endif
