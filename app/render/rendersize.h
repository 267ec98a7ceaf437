#ifndef RENDERSIZE_H
#define RENDERSIZE_H

// How large a picture one render can make within a memory budget. A render
// holds a few buffers of the picture's size at once (the target bitmap, the
// renderer's colour and depth buffers, the read-back), plus textures and
// scene objects whatever the size.

// Measured under Wine (peak private bytes of whole renders at several sizes);
// the figures and the method are in the README.
const double RENDER_BYTES_PER_PIXEL = 16.0;
const double RENDER_FIXED_BYTES = 128.0 * 1024.0 * 1024.0;

struct SRenderSize {
  int Width;
  int Height;
};

// The pixels a render may have when it may take budget_bytes; at least 1.
double Max_Render_Pixels(double budget_bytes);

// width x height when it has at most max_pixels pixels; otherwise the largest
// size with (within half a pixel) the same aspect ratio that has, at least 1 x 1.
SRenderSize Fit_Render_Size(int width, int height, double max_pixels);

#endif
