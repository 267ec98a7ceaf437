#ifndef PICTURESCALE_H
#define PICTURESCALE_H

#include <vector>

#include "picture.h"

// Scales a picture (bottom-up BGR rows) into width x height top-down 32-bit
// pixels (0x00RRGGBB), keeping its aspect ratio and centring it; the rest is
// black. Each thumbnail pixel averages the source pixels it covers, so a
// star field keeps its faint stars.
std::vector<unsigned int> Scale_Picture_Down(const SPicture& picture, int width, int height);

#endif
