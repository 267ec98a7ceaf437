#ifndef TESTGLCONTEXT_H
#define TESTGLCONTEXT_H

class CTestSurface;

// A real rendering context on the test surface of this platform, current for
// the object's lifetime.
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

private:
  CTestSurface* PSurface;
};

#endif
