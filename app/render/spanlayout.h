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

// Places one scene per monitor into a picture of the monitors' bounding box.
// False, and the caller makes the single screen-sized picture instead, unless
// there are two to MAX_SPAN_MONITORS monitors, each at least 1 x 1, no two
// overlapping, and the picture and every scene within the limits. Monitors
// that are one and the same rectangle (a mirrored display) count once.
bool Compose_Span_Layout(const SScreenRect* monitors, int count, const SSpanLimits& limits,
                         SSpanLayout* layout);

// True when both lists hold the same rectangles in the same order.
bool Same_Monitors(const SScreenRect* first, int first_count, const SScreenRect* second,
                   int second_count);

#endif
