/*
 * Renders the scenes of a layout off screen, into GDI bitmaps. Render_To_Bitmap hands
 * Compose_Picture a callback that builds a CRenderTarget for the given rectangle, wraps its memory
 * context in a CWglSurface and returns what Render_Frame reads back. The surface is declared after
 * the target, so it is destroyed first, while the device context it was given still exists.
 */
#include "bitmapcapture_win.h"

#include <new>

#include "framedriver.h"
#include "qlassert.h"
#include "qlmath.h"
#include "rendersize.h"
#include "screendib_win.h"
#include "spanpicture.h"
#include "wglsurface_win.h"

namespace {

// The DIB section and memory context of one scene's render, released however
// it ends.
class CRenderTarget {
public:
  CRenderTarget(HDC hdc_main, int display_bpp, int width, int height)
      : Bpp(Render_Target_Bpp(display_bpp)), Dib(NULL), MemDc(NULL), Previous(NULL)
  {
    Dib = Bpp == display_bpp ? Create_Screen_Dib(hdc_main, width, height)
                             : Create_Rgb32_Dib(hdc_main, width, height);
    QL_ASSERT(Dib != NULL);
    MemDc = CreateCompatibleDC(hdc_main);
    if (MemDc == NULL) {
      // A constructor that throws gets no destructor call, so the bitmap has to be released here.
      DeleteObject(Dib);
      throw std::bad_alloc();
    }
    Previous = SelectObject(MemDc, Dib);
    QL_ASSERT(Previous != NULL);
  }
  ~CRenderTarget()
  {
    // GDI does not delete a bitmap that is still selected into a device context, so the old object
    // goes back first.
    SelectObject(MemDc, Previous);
    const BOOL do_rc = DeleteObject(Dib);
    QL_ASSERT(do_rc != 0);
    const BOOL dd_rc = DeleteDC(MemDc);
    QL_ASSERT(dd_rc != 0);
  }
  // A copy would release the same two handles a second time.
  CRenderTarget(const CRenderTarget&) = delete;
  CRenderTarget& operator=(const CRenderTarget&) = delete;

  HDC Get_Dc() const { return MemDc; }
  int Get_Bpp() const { return Bpp; }

private:
  int Bpp;
  HBITMAP Dib;
  HDC MemDc;
  HGDIOBJ Previous;
};

}  // namespace

double Process_Render_Pixels()
{
  MEMORYSTATUSEX status;
  ZeroMemory(&status, sizeof(status));
  // GlobalMemoryStatusEx fails unless the structure's size is filled in beforehand.
  status.dwLength = sizeof(status);
  if (!GlobalMemoryStatusEx(&status))
    return Max_Render_Pixels(1024.0 * 1024.0 * 1024.0);
  return Max_Render_Pixels(static_cast<double>(status.ullTotalVirtual) / 2.0);
}

SPicture Render_To_Bitmap(HDC hdc_main, const SSpanLayout& layout, const unsigned int* same_seed)
{
  QL_ASSERT(hdc_main != NULL);
  const int bpp = GetDeviceCaps(hdc_main, BITSPIXEL) * GetDeviceCaps(hdc_main, PLANES);
  QL_ASSERT(bpp > 8);
  return Compose_Picture(layout, [hdc_main, bpp, same_seed](const SScreenRect& rect, int) {
    if (same_seed != NULL)
      Seed_Random(*same_seed);
    CRenderTarget target(hdc_main, bpp, rect.Width, rect.Height);
    // The scene is composed for the scene's size, as if it were the screen's.
    CWglSurface surface(target.Get_Dc(), target.Get_Bpp(), rect.Width, rect.Height);
    return Render_Frame(surface, rect.Width, rect.Height);
  });
}
