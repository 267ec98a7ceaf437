#include "testsurface.h"

#include "framedriver.h"

// The platform's surface does the work; the test surface only owns it and
// what it draws on.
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

SPicture Render_Test_Frame(int width, int height)
{
  CTestSurface surface(width, height);
  return Render_Frame(surface, width, height);
}
