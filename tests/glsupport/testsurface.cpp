#include "testsurface.h"

#include "framedriver.h"

unsigned char* Render_Test_Frame(int width, int height)
{
  CTestSurface surface(width, height);
  return Render_Frame(surface, width, height);
}
