#include "bitmapcapture_win.h"

#include <new>

#include "bmpfile.h"
#include "framedriver.h"
#include "qlassert.h"
#include "rendersize.h"
#include "screendib_win.h"
#include "wglsurface_win.h"

namespace {

// The bitmap and memory context of one render, released however it ends.
class CRenderTarget {
public:
  CRenderTarget(HDC hdc_main, HBITMAP dib) : Dib(dib), MemDc(NULL), Previous(NULL)
  {
    QL_ASSERT(Dib != NULL);
    MemDc = CreateCompatibleDC(hdc_main);
    if (MemDc == NULL) {
      DeleteObject(Dib);
      throw std::bad_alloc();
    }
    Previous = SelectObject(MemDc, Dib);
    QL_ASSERT(Previous != NULL);
  }
  ~CRenderTarget()
  {
    SelectObject(MemDc, Previous);
    const BOOL do_rc = DeleteObject(Dib);
    QL_ASSERT(do_rc != 0);
    const BOOL dd_rc = DeleteDC(MemDc);
    QL_ASSERT(dd_rc != 0);
  }
  CRenderTarget(const CRenderTarget&) = delete;
  CRenderTarget& operator=(const CRenderTarget&) = delete;

  HDC Get_Dc() const { return MemDc; }

private:
  HBITMAP Dib;
  HDC MemDc;
  HGDIOBJ Previous;
};

}  // namespace

double Process_Render_Pixels()
{
  MEMORYSTATUSEX status;
  ZeroMemory(&status, sizeof(status));
  status.dwLength = sizeof(status);
  if (!GlobalMemoryStatusEx(&status))
    return Max_Render_Pixels(1024.0 * 1024.0 * 1024.0);
  return Max_Render_Pixels(static_cast<double>(status.ullTotalVirtual) / 2.0);
}

SPicture Render_Screen_Picture(HDC hdc_main, double max_pixels)
{
  QL_ASSERT(hdc_main != NULL);
  const int bpp = GetDeviceCaps(hdc_main, BITSPIXEL) * GetDeviceCaps(hdc_main, PLANES);
  QL_ASSERT(bpp > 8);
  const SRenderSize size =
      Fit_Render_Size(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), max_pixels);

  const int target_bpp = Render_Target_Bpp(bpp);
  HBITMAP hdib = target_bpp == bpp ? Create_Screen_Dib(hdc_main, size.Width, size.Height)
                                   : Create_Rgb32_Dib(hdc_main, size.Width, size.Height);
  QL_ASSERT(hdib != NULL);
  CRenderTarget target(hdc_main, hdib);
  SPicture picture;
  // The scene is composed for the picture's size, as if it were the screen's.
  CWglSurface surface(target.Get_Dc(), target_bpp, size.Width, size.Height);
  picture.Pixels.reset(Render_Frame(surface, size.Width, size.Height));
  picture.Width = size.Width;
  picture.Height = size.Height;
  return picture;
}

bool Render_To_Bitmap(HDC hdc_main, const char* bmp_path)
{
  QL_ASSERT(bmp_path != NULL);
  const SPicture picture = Render_Screen_Picture(hdc_main, Process_Render_Pixels());
  return Write_Bmp_File(bmp_path, picture.Width, picture.Height, picture.Pixels.get());
}
