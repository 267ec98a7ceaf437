#ifndef PICTURE_H
#define PICTURE_H

#include <vector>

#include "spanlayout.h"

// What a render started from: the generator state and the local hour. Seeding
// with Seed and fixing Hour renders the same scene again at the same size and
// settings.
struct SSceneOrigin {
  unsigned int Seed;
  int Hour;
};

// One scene of a picture: its rectangle, counted from the picture's top-left
// corner, and what it was made from.
struct SPictureScene {
  SScreenRect Rect;
  SSceneOrigin Origin;
};

// How the desktop shows a picture: a single picture in the user's own style,
// or one scene per monitor spanned over the whole desktop.
enum EPictureStyle {
  PICTURE_SINGLE,
  PICTURE_SPAN,
};

// One picture in memory, from a render or from a file: Height bottom-up rows
// of blue, green, red bytes, Row_Stride(Width) apart (fill bytes 0), and the
// scenes it is made of (none when a file does not say).
struct SPicture {
  int Width = 0;
  int Height = 0;
  std::vector<unsigned char> Rows;
  std::vector<SPictureScene> Scenes;
  EPictureStyle Style = PICTURE_SINGLE;
  // Its scenes are windows onto one sky (all from one origin), not scenes of their own.
  bool OneSky = false;
};

// The scene whose seed names the picture: the first, the primary monitor's.
// Zeroes when the picture has no scenes.
SSceneOrigin Primary_Origin(const SPicture& picture);

#endif
