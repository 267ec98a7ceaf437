#ifndef TESTGLCONTEXT_H
#define TESTGLCONTEXT_H

#include <vector>

class CFrameSurface;

// A real rendering context on this platform's frame surface (EGL natively, WGL
// on a 32-bit DIB section on Windows), current for the object's lifetime.
class CTestGlContext {
public:
  CTestGlContext(int width, int height);
  ~CTestGlContext();
  CTestGlContext(const CTestGlContext&) = delete;
  CTestGlContext& operator=(const CTestGlContext&) = delete;

  // Red, green, blue of the pixel in column x of row y, y counted from the top.
  void Read_Pixel(int x, int y, unsigned char rgb[3]) const;
  bool Is_Lit(int x, int y) const;

  int Width;
  int Height;
};

// A frame surface of this platform for Render_Frame; delete when done.
CFrameSurface* New_Test_Surface(int width, int height);
void Delete_Test_Surface(CFrameSurface* surface);

// True when any rendering context is current on this thread.
bool Is_Context_Current();

#endif
