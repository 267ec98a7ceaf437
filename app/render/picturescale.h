#ifndef PICTURESCALE_H
#define PICTURESCALE_H

#include <vector>

#include "picture.h"

// The size a picture of picture_width x picture_height takes, its aspect kept,
// in a box of width x height (all sides positive).
void Fit_Picture_Size(int picture_width, int picture_height, int width, int height, int* fit_width,
                      int* fit_height);

// Scales a picture (bottom-up BGR rows) into width x height top-down 32-bit
// pixels (0x00RRGGBB), keeping its aspect ratio and centring it; the rest is
// black. Each thumbnail pixel averages the source pixels it covers, so a
// star field keeps its faint stars.
std::vector<unsigned int> Scale_Picture_Down(const SPicture& picture, int width, int height);

// The same for rows in a picture's layout that are not held in an SPicture.
std::vector<unsigned int> Scale_Rows_Down(int picture_width, int picture_height,
                                          const unsigned char* rows, int width, int height);

#endif
