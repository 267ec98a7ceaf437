#ifndef PICTUREMEASURES_H
#define PICTUREMEASURES_H

// Measures of a picture of red, green, blue bytes (rows of 3 x width bytes)
// that say what a viewer sees: stars, colours, darkness, clipping.

#include <vector>

struct SPeak {
  int X;
  int Y;
  int Red;
  int Green;
  int Blue;
};

// Pixel brightness as the sum of its three bytes, 0..765.
int Brightness(const unsigned char* rgb, int width, int x, int y);

// Stars a viewer can tell apart: pixels brighter than every neighbour of the
// 8 around them (ties go to the first in row order) and brighter by more than
// contrast than the faintest pixel two steps away in each direction.
std::vector<SPeak> Find_Star_Peaks(const std::vector<unsigned char>& rgb, int width, int height,
                                   int contrast);

// A colour no star has: green above both red and blue, or below both, by more
// than tolerance.
bool Is_Green_Or_Magenta(int red, int green, int blue, int tolerance);

// The brightness below which the given share (0..1) of the pixels lies.
int Brightness_Percentile(const std::vector<unsigned char>& rgb, int width, int height,
                          double share);

// The share of pixels with any channel at 255.
double Clipped_Share(const std::vector<unsigned char>& rgb);

#endif
