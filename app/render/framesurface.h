#ifndef FRAMESURFACE_H
#define FRAMESURFACE_H

// The target that one frame is rendered into: a memory device context with a
// WGL context on Windows, a headless EGL context natively.
class CFrameSurface {
public:
  virtual ~CFrameSurface() {}
  // Makes a rendering context for a width x height target current; each render
  // starts from the same state.
  virtual void Make_Current(int width, int height) = 0;
  // Stores the size of the screen this target stands for (Set_Screen_Size).
  virtual void Read_Screen_Size() = 0;
  // Ends the render; afterwards no rendering context is current.
  virtual void Release() = 0;
};

#endif
