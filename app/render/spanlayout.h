#ifndef SPANLAYOUT_H
#define SPANLAYOUT_H

#include <cstdint>

// A rectangle in physical pixels: a monitor in virtual-screen coordinates, or a
// scene's place in the picture counted from its top-left corner.
struct SScreenRect {
  int Left;
  int Top;
  int Width;
  int Height;
};

// What one picture may hold: the renderer's largest side, for the picture and
// for each scene, and the picture's pixel count (its memory).
struct SSpanLimits {
  int MaxSide;
  int64_t MaxPixels;
};

const int MAX_SPAN_MONITORS = 16;

// One picture covering the virtual screen with one scene per monitor.
struct SSpanLayout {
  int Width;
  int Height;
  int Count;
  SScreenRect Scenes[MAX_SPAN_MONITORS];  // in the order of the monitors given
};

// The largest picture of one scene per monitor: the renderer's side limit, and
// 32 Mi pixels (96 MiB of rows), which a 32-bit process can still hold beside
// one monitor's render target.
const SSpanLimits SPAN_LIMITS = {16384, 32 * 1024 * 1024};

// Places one scene per monitor into a picture of the monitors' bounding box.
// False, and the caller makes the single screen-sized picture instead, unless
// there are two to MAX_SPAN_MONITORS monitors, each at least 1 x 1, no two
// overlapping, and the picture and every scene within the limits. Monitors
// that are one and the same rectangle (a mirrored display) count once.
bool Compose_Span_Layout(const SScreenRect* monitors, int count, const SSpanLimits& limits,
                         SSpanLayout* layout);

// One scene of width x height that is the whole picture.
SSpanLayout Single_Layout(int width, int height);

// The layout of a change: one scene per monitor within SPAN_LIMITS when
// per_monitor asks for it and Compose_Span_Layout allows it; else the primary
// screen's single picture, at most max_pixels large (Fit_Render_Size).
SSpanLayout Choose_Picture_Layout(const SScreenRect* monitors, int count, bool per_monitor,
                                  int screen_width, int screen_height, double max_pixels);

// True when both lists hold the same rectangles in the same order.
bool Same_Monitors(const SScreenRect* first, int first_count, const SScreenRect* second,
                   int second_count);

#endif
