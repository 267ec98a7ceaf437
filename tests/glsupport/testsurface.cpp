/*
 * Forwards surface calls to the owned platform surface, renders a frame on a short-lived one and
 * compares frames with computed pictures.
 */
#include "testsurface.h"

#include <cstddef>

#include "framedriver.h"

// The platform's surface does the work; the test surface only owns it and
// what it draws on.
void CTestSurface::Make_Current(int width, int height)
{
  PSurface->Make_Current(width, height);
}

void CTestSurface::Read_Screen_Size()
{
  PSurface->Read_Screen_Size();
}

void CTestSurface::Release()
{
  PSurface->Release();
}

SPicture Render_Test_Frame(int width, int height)
{
  CTestSurface surface(width, height);
  return Render_Frame(surface, width, height);
}

int Differing_Pixels(const SPicture& frame, const unsigned char* rgb)
{
  const int width = frame.Width;
  int differing = 0;
  for (int y = 0; y < frame.Height; y++) {
    for (int x = 0; x < width; x++) {
      const unsigned char* shown =
          frame.Rows.data() + static_cast<size_t>(y) * Row_Stride(width) + x * 3;
      // No row padding here, unlike the frame's Row_Stride: at width 2, pixel (1, 1) starts at
      // byte 9.
      const unsigned char* made = rgb + (static_cast<size_t>(y) * width + x) * 3;
      // The two hold red and blue in opposite order; a pixel counts once, however many channels
      // differ.
      differing += (shown[0] != made[2] || shown[1] != made[1] || shown[2] != made[0]) ? 1 : 0;
    }
  }
  return differing;
}
