#ifndef EGLSURFACE_H
#define EGLSURFACE_H

#include "framesurface.h"

// The native frame surface: a desktop OpenGL (compatibility) context on Mesa
// through EGL without a window system, drawing into a framebuffer object of the
// target's size. The screen it stands for is the target itself. Every surface
// of the process uses the one context, one render at a time.
class CEglSurface : public CFrameSurface {
public:
  CEglSurface() = default;
  ~CEglSurface() override;

  void Make_Current(int width, int height) override;
  void Read_Screen_Size() override;
  void Release() override;

  // True while any EGL context is current on the calling thread.
  static bool Is_Any_Context_Current();

private:
  bool Current = false;
  int Width = 0;
  int Height = 0;
};

#endif
