#ifndef WGLSURFACE_H
#define WGLSURFACE_H

#include <windows.h>

#include "framesurface.h"

// Sets the OpenGL pixel format on a memory device context: draw to bitmap,
// GDI and OpenGL support, RGBA of bpp colour bits, no depth buffer.
BOOL Set_Pixel_Format(HDC hdc, int bpp);

// The Windows frame surface: a WGL context on a memory device context into
// which the caller has selected the target bitmap.
class CWglSurface : public CFrameSurface {
public:
  // The screen it stands for is the primary display's, unless a size is given.
  CWglSurface(HDC mem_dc, int bpp, int screen_width = 0, int screen_height = 0);
  ~CWglSurface() override;

  void Make_Current(int width, int height) override;
  void Read_Screen_Size() override;
  void Release() override;

private:
  HDC MemDc;
  int Bpp;
  int ScreenWidthGiven;
  int ScreenHeightGiven;
  HGLRC Context;
};

#endif
