/*
 * Holds the screen's width and the render target's size in file-local ints that start at 0; the
 * getters assert a positive value, so the matching setter must run first.
 */
#include "resolution.h"

#include "qlassert.h"

int MaxTextureSize = 0;

namespace {
int ScreenWidth = 0;
int WindowWidth = 0;
int WindowHeight = 0;
}  // namespace

void Set_Window_Size(int width, int height)
{
  QL_ASSERT(width > 0);
  QL_ASSERT(height > 0);
  WindowWidth = width;
  WindowHeight = height;
}

void Set_Screen_Size(int width, int height)
{
  QL_ASSERT(width > 0);
  QL_ASSERT(height > 0);
  ScreenWidth = width;
}

int Get_Screen_Width()
{
  QL_ASSERT(ScreenWidth > 0);
  return ScreenWidth;
}

int Get_Window_Width()
{
  QL_ASSERT(WindowWidth > 0);
  return WindowWidth;
}

int Get_Window_Height()
{
  QL_ASSERT(WindowHeight > 0);
  return WindowHeight;
}

double Get_Aspect_Ratio()
{
  QL_ASSERT(WindowHeight > 0);
  // Casting before dividing keeps the fraction: 1920 x 1080 gives about 1.78, where integer
  // division would give 1.
  return static_cast<double>(WindowWidth) / WindowHeight;
}
