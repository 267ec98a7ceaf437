/*
 * Binds OpenGL to a memory device context so that frames are drawn into the bitmap selected there.
 * Make_Current sets the pixel format, creates the context and makes it current; Release undoes
 * this, and the destructor calls it if the owner has not. The surface does not own the device
 * context or the bitmap, so both must outlive it.
 */
#include "wglsurface_win.h"

#include "qlassert.h"
#include "renderresource_win.h"
#include "resolution.h"
#include "apiresult.h"

BOOL Set_Pixel_Format(HDC hdc, int bpp)
{
  QL_ASSERT(hdc != NULL);
  QL_ASSERT(bpp > 0);
  QL_ASSERT(::GetObjectType(hdc) == OBJ_MEMDC);
  PIXELFORMATDESCRIPTOR pfd;
  ZeroMemory(&pfd, sizeof(pfd));
  pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = static_cast<BYTE>(bpp);
  // The scene never tests depth: no depth buffer to allocate and clear.
  pfd.cDepthBits = 0;
  pfd.iLayerType = PFD_MAIN_PLANE;
  // ChoosePixelFormat returns the closest match to the request, so the format found need not have
  // exactly bpp colour bits.
  const int format =
      static_cast<int>(Check_Api_Result(ChoosePixelFormat(hdc, &pfd), 0, "ChoosePixelFormat"));
  return static_cast<BOOL>(
      Check_Api_Result(SetPixelFormat(hdc, format, &pfd), 0, "SetPixelFormat"));
}

CWglSurface::CWglSurface(HDC mem_dc, int bpp, int screen_width, int screen_height)
    : MemDc(mem_dc),
      Bpp(bpp),
      ScreenWidthGiven(screen_width),
      ScreenHeightGiven(screen_height),
      Context(NULL)
{
  QL_ASSERT(mem_dc != NULL);
  QL_ASSERT(bpp > 0);
}

CWglSurface::~CWglSurface()
{
  if (Context != NULL) {
    Release();
  }
}

void CWglSurface::Make_Current(int width, int height)
{
  QL_ASSERT(width > 0);
  QL_ASSERT(height > 0);
  // A second call needs a Release in between; otherwise the first context would be lost.
  QL_ASSERT(Context == NULL);
  // The pixel format must be set before wglCreateContext, which builds the context for it. The
  // width and height are only checked here, since the bitmap sets the drawing size.
  const BOOL bResult = Set_Pixel_Format(MemDc, Bpp);
  QL_ASSERT(bResult == TRUE);
  HGLRC context = wglCreateContext(MemDc);
  Check_Render_Resource(reinterpret_cast<intptr_t>(context), "wglCreateContext");
  Check_Api_Result(wglMakeCurrent(MemDc, context), 0, "wglMakeCurrent");
  Context = context;
}

void CWglSurface::Read_Screen_Size()
{
  // Both sizes must be positive; if either is not, the primary display's size is used.
  if (ScreenWidthGiven > 0 && ScreenHeightGiven > 0) {
    Set_Screen_Size(ScreenWidthGiven, ScreenHeightGiven);
  } else {
    Set_Screen_Size(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  }
}

void CWglSurface::Release()
{
  QL_ASSERT(Context != NULL);
  // Deleting a context that is current on the calling thread first makes it not current, so this
  // order works.
  const BOOL dc_rc = wglDeleteContext(Context);
  QL_ASSERT(dc_rc == TRUE);
  Context = NULL;
  wglMakeCurrent(NULL, NULL);
}
