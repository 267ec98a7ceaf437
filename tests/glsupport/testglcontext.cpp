#include "testglcontext.h"

#include "framesurface.h"
#include "glinclude.h"
#include "qlassert.h"

#ifdef _WIN32
#include <windows.h>

#include "screendib_win.h"
#include "wglsurface_win.h"

namespace {

// The surface with its own memory device context and 32-bit DIB section.
class CDibTestSurface : public CFrameSurface {
public:
  CDibTestSurface(int width, int height) : Wgl(NULL)
  {
    Dc = CreateCompatibleDC(NULL);
    QL_ASSERT(Dc != NULL);
    Section = Create_Rgb32_Dib(Dc, width, height);
    Previous = SelectObject(Dc, Section);
    Wgl = new CWglSurface(Dc, 32, width, height);
  }
  ~CDibTestSurface() override
  {
    delete Wgl;
    SelectObject(Dc, Previous);
    DeleteObject(Section);
    DeleteDC(Dc);
  }
  void Make_Current(int width, int height) override { Wgl->Make_Current(width, height); }
  void Read_Screen_Size() override { Wgl->Read_Screen_Size(); }
  void Release() override { Wgl->Release(); }

private:
  HDC Dc;
  HBITMAP Section;
  HGDIOBJ Previous;
  CWglSurface* Wgl;
};

CFrameSurface* CurrentSurface = NULL;

}  // namespace

CFrameSurface* New_Test_Surface(int width, int height)
{
  return new CDibTestSurface(width, height);
}

bool Is_Context_Current()
{
  return wglGetCurrentContext() != NULL;
}

#else
#include "eglsurface.h"

namespace {
CFrameSurface* CurrentSurface = nullptr;
}

CFrameSurface* New_Test_Surface(int, int)
{
  return new CEglSurface();
}

bool Is_Context_Current()
{
  return CEglSurface::Is_Any_Context_Current();
}
#endif

void Delete_Test_Surface(CFrameSurface* surface)
{
  delete surface;
}

CTestGlContext::CTestGlContext(int width, int height) : Width(width), Height(height)
{
  QL_ASSERT(CurrentSurface == NULL);
  CurrentSurface = New_Test_Surface(width, height);
  CurrentSurface->Make_Current(width, height);
  glViewport(0, 0, width, height);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

CTestGlContext::~CTestGlContext()
{
  CurrentSurface->Release();
  Delete_Test_Surface(CurrentSurface);
  CurrentSurface = NULL;
}

void CTestGlContext::Read_Pixel(int x, int y, unsigned char rgb[3]) const
{
  glFinish();
  unsigned char rgba[4] = {0, 0, 0, 0};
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
