/*
 * Draws a frame into an off-screen DIB section and writes the pixels to a BMP file, taking the
 * bitmap helpers and the surface class from their own headers.
 */
#include "bitmapcapture_win.h"

#include <cstdlib>

#include "bmpfile.h"
#include "framedriver.h"
#include "qlassert.h"
#include "screendib_win.h"
#include "wglsurface_win.h"

bool Render_To_Bitmap(HDC hdc_main, const char* bmp_path)
{
  QL_ASSERT(hdc_main != NULL);
  QL_ASSERT(bmp_path != NULL);
  const int bpp = GetDeviceCaps(hdc_main, BITSPIXEL) * GetDeviceCaps(hdc_main, PLANES);
  QL_ASSERT(bpp > 8);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);

  // On a 16-bit display this gives 32, which differs from bpp and so selects Create_Rgb32_Dib
  // below.
  const int target_bpp = Render_Target_Bpp(bpp);
  HBITMAP hdib = target_bpp == bpp ? Create_Screen_Dib(hdc_main, width, height)
                                   : Create_Rgb32_Dib(hdc_main, width, height);
  QL_ASSERT(hdib != NULL);
  HDC hdc_mem = CreateCompatibleDC(hdc_main);
  QL_ASSERT(hdc_mem != NULL);
  HGDIOBJ obj = SelectObject(hdc_mem, hdib);
  QL_ASSERT(obj != NULL);

  unsigned char* buffer = NULL;
  {
    // Scoped so that the surface ends before the DC it draws on is deleted.
    CWglSurface surface(hdc_mem, target_bpp);
    buffer = Render_Frame(surface, width, height);
  }
  const bool written = Write_Bmp_File(bmp_path, width, height, buffer);
  delete[] buffer;

  // The bitmap must leave the DC before DeleteObject can succeed.
  SelectObject(hdc_mem, obj);
  const BOOL do_rc = DeleteObject(hdib);
  QL_ASSERT(do_rc != 0);
  const BOOL dd_rc = DeleteDC(hdc_mem);
  QL_ASSERT(dd_rc != 0);
  return written;
}
