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

bool CTestSurface::Is_Any_Context_Current()
{
  return CEglSurface::Is_Any_Context_Current();
}
