#ifndef TESTSURFACE_H
#define TESTSURFACE_H

#include "framesurface.h"

// A real OpenGL target for the tests: the headless EGL surface natively; on
// Windows a WGL context on a memory device context with a 32-bit DIB section
// of the given size, which also stands for the screen.
class CTestSurface : public CFrameSurface {
public:
  CTestSurface(int width, int height);
  ~CTestSurface() override;
  CTestSurface(const CTestSurface&) = delete;
  CTestSurface& operator=(const CTestSurface&) = delete;

  void Make_Current(int width, int height) override;
  void Read_Screen_Size() override;
  void Release() override;

  static bool Is_Any_Context_Current();

private:
  CFrameSurface* PSurface;
  void* Bitmap;
  void* MemDc;
  void* PreviousBitmap;
};

#include "picture.h"

// Render_Frame on a test surface of that size made for it.
SPicture Render_Test_Frame(int width, int height);

// How many pixels of a frame's read-back differ from a computed picture of
// the same size (rows of red, green, blue bytes, bottom row first).
int Differing_Pixels(const SPicture& frame, const unsigned char* rgb);

#endif
