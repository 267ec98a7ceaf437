/*
 * Gives a test a cleared, current rendering context and reads single pixels back from it. The
 * constructor makes the surface current before the first GL call, and the file-wide pointer
 * enforces that one context ends before the next begins.
 */
#include "testglcontext.h"

#include "glinclude.h"
#include "qlassert.h"
#include "testsurface.h"

namespace {

// One context at a time: the tests draw into whichever is current.
const CTestGlContext* Current = nullptr;

}  // namespace

CTestGlContext::CTestGlContext(int width, int height)
    : Width(width), Height(height), PSurface(new CTestSurface(width, height))
{
  QL_ASSERT(Current == nullptr);
  Current = this;
  PSurface->Make_Current(width, height);
  glViewport(0, 0, width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

CTestGlContext::~CTestGlContext()
{
  // The context is released while its surface still exists.
  PSurface->Release();
  delete PSurface;
  Current = nullptr;
}

void CTestGlContext::Read_Pixel(int x, int y, unsigned char rgb[3]) const
{
  glFinish();
  unsigned char rgba[4] = {0, 0, 0, 0};
  // GL counts rows from the bottom: with Height 100, row 0 from the top is GL row 99.
  glReadPixels(x, Height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  rgb[0] = rgba[0];
  rgb[1] = rgba[1];
  rgb[2] = rgba[2];
}

bool CTestGlContext::Is_Lit(int x, int y) const
{
  unsigned char rgb[3];
  Read_Pixel(x, y, rgb);
  return rgb[0] != 0 || rgb[1] != 0 || rgb[2] != 0;
}
