// The headless surface when its colour buffer cannot be had: a shortage of
// memory the caller can tell in one line, and a surface that still works.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <new>

#include "eglsurface.h"

namespace {

TEST(EglSurface, ABufferThatCannotBeHadIsAShortageOfMemoryAndTheSurfaceGoesOn)
{
  CEglSurface surface;
  // Wider than any renderbuffer Mesa makes: the buffer is incomplete.
  EXPECT_THROW(surface.Make_Current(1 << 20, 1), std::bad_alloc);
  EXPECT_FALSE(CEglSurface::Is_Any_Context_Current());
  surface.Make_Current(16, 8);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  unsigned char pixel[4] = {0, 0, 0, 0};
  glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(255, pixel[0]);
  EXPECT_EQ(0, pixel[1]);
  surface.Release();
}

}  // namespace
