/*
 * Backs the test surface with a headless EGL surface; its constructor takes no size, so both
 * arguments go unused.
 */
#include "eglsurface.h"
#include "testsurface.h"

CTestSurface::CTestSurface(int, int)
    : PSurface(new CEglSurface()), Bitmap(nullptr), MemDc(nullptr), PreviousBitmap(nullptr)
{
}

CTestSurface::~CTestSurface()
{
  delete PSurface;
}

bool CTestSurface::Is_Any_Context_Current()
{
  return CEglSurface::Is_Any_Context_Current();
}
