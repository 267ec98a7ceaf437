/*
 * Backs the test surface with a WGL surface that draws into a bitmap in memory, so no window is
 * needed. The device context and its bitmap are made first and outlive the WGL surface.
 */
#include <windows.h>

#include "qlassert.h"
#include "screendib_win.h"
#include "testsurface.h"
#include "wglsurface_win.h"

CTestSurface::CTestSurface(int width, int height)
    : PSurface(nullptr), Bitmap(nullptr), MemDc(nullptr), PreviousBitmap(nullptr)
{
  HDC mem_dc = CreateCompatibleDC(NULL);
  QL_ASSERT(mem_dc != NULL);
  HBITMAP bitmap = Create_Rgb32_Dib(mem_dc, width, height);
  // The bitmap selected before is kept, because a bitmap cannot be deleted while it is selected.
  PreviousBitmap = SelectObject(mem_dc, bitmap);
  QL_ASSERT(PreviousBitmap != NULL);
  MemDc = mem_dc;
  Bitmap = bitmap;
  PSurface = new CWglSurface(mem_dc, 32, width, height);
}

CTestSurface::~CTestSurface()
{
  delete PSurface;
  HDC mem_dc = static_cast<HDC>(MemDc);
  SelectObject(mem_dc, static_cast<HGDIOBJ>(PreviousBitmap));
  DeleteObject(static_cast<HGDIOBJ>(Bitmap));
  DeleteDC(mem_dc);
}

bool CTestSurface::Is_Any_Context_Current()
{
  return wglGetCurrentContext() != NULL;
}
