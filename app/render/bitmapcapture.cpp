/*
 * Renders one frame at the primary screen's size and saves it as a BMP file. Render_To_Bitmap
 * chooses a DIB section for the display's depth, selects it into a memory DC, lets Render_Frame
 * draw through a CWglSurface on that DC, and passes the returned pixel buffer to Write_Bmp_File.
 * The DC and bitmap serve only as the drawing target; the file is written from the buffer.
 */
#include "bitmapcapture.h"

#include <cstdlib>

#include "bmpfile.h"
#include "framedriver.h"
#include "qlassert.h"
#include "screendib.h"
#include "apiresult.h"
#include "wglsurface.h"

namespace {

// The header plus room for three colour masks or a colour table.
struct SBitmapInfo {
  // Must stay first, because the structure is passed to GDI as a BITMAPINFO.
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[256];
};

}  // namespace

// Learns the display's pixel format from a throwaway compatible bitmap and creates a DIB section
// with the same format. The caller owns the returned bitmap.
HBITMAP Create_Screen_Dib(HDC hdc_main, int width, int height)
{
  QL_ASSERT(hdc_main != NULL);
  QL_ASSERT(width > 0);
  QL_ASSERT(height > 0);
  // A new memory DC holds a monochrome bitmap, and a bitmap compatible with it would be monochrome
  // too.
  QL_ASSERT(::GetObjectType(hdc_main) == OBJ_DC);

  SBitmapInfo info;
  ZeroMemory(&info, sizeof(info));
  BITMAPINFO* pbmi = reinterpret_cast<BITMAPINFO*>(&info);
  pbmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);

  HBITMAP bitmap = reinterpret_cast<HBITMAP>(
      Check_Api_Result(reinterpret_cast<intptr_t>(CreateCompatibleBitmap(hdc_main, width, height)),
                       0, "CreateCompatibleBitmap"));
  // With no bits buffer and a zero biBitCount, GetDIBits fills in only the header, including size,
  // depth and compression.
  int rc_gdb = GetDIBits(hdc_main, bitmap, 0, 0, NULL, pbmi, DIB_RGB_COLORS);
  QL_ASSERT(rc_gdb != 0);
  QL_ASSERT(pbmi->bmiHeader.biBitCount > 8);
  if (pbmi->bmiHeader.biCompression == BI_BITFIELDS) {
    // The second call fills in the three colour masks behind the header.
    rc_gdb = GetDIBits(hdc_main, bitmap, 0, static_cast<UINT>(std::abs(pbmi->bmiHeader.biHeight)),
                       NULL, pbmi, DIB_RGB_COLORS);
    QL_ASSERT(rc_gdb != 0);
  }
  // The bitmap only supplied the format; the header now carries everything CreateDIBSection needs.
  DeleteObject(bitmap);

  void* bits = NULL;
  HBITMAP section = CreateDIBSection(hdc_main, pbmi, DIB_RGB_COLORS, &bits, NULL, 0);
  return reinterpret_cast<HBITMAP>(
      Check_Api_Result(reinterpret_cast<intptr_t>(section), 0, "CreateDIBSection"));
}

HBITMAP Create_Rgb32_Dib(HDC hdc, int width, int height)
{
  QL_ASSERT(width > 0);
  QL_ASSERT(height > 0);
  BITMAPINFO info;
  ZeroMemory(&info, sizeof(info));
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = NULL;
  HBITMAP section = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
  return reinterpret_cast<HBITMAP>(
      Check_Api_Result(reinterpret_cast<intptr_t>(section), 0, "CreateDIBSection"));
}

// A 16-bit display is drawn in 32 bits; other depths are kept, so 24 stays 24.
int Render_Target_Bpp(int display_bpp)
{
  return display_bpp == 16 ? 32 : display_bpp;
}

bool Render_To_Bitmap(HDC hdc_main, const char* bmp_path)
{
  QL_ASSERT(hdc_main != NULL);
  QL_ASSERT(bmp_path != NULL);
  const int bpp = GetDeviceCaps(hdc_main, BITSPIXEL) * GetDeviceCaps(hdc_main, PLANES);
  QL_ASSERT(bpp > 8);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);

  const int target_bpp = Render_Target_Bpp(bpp);
  // Only a changed depth, 16 to 32, takes the fixed 32-bit format; otherwise the display's own
  // format is copied.
  HBITMAP hdib = target_bpp == bpp ? Create_Screen_Dib(hdc_main, width, height)
                                   : Create_Rgb32_Dib(hdc_main, width, height);
  QL_ASSERT(hdib != NULL);
  HDC hdc_mem = CreateCompatibleDC(hdc_main);
  QL_ASSERT(hdc_mem != NULL);
  HGDIOBJ obj = SelectObject(hdc_mem, hdib);
  QL_ASSERT(obj != NULL);

  unsigned char* buffer = NULL;
  {
    // The inner block destroys the surface while its DC and bitmap still exist.
    CWglSurface surface(hdc_mem, target_bpp);
    buffer = Render_Frame(surface, width, height);
  }
  const bool written = Write_Bmp_File(bmp_path, width, height, buffer);
  // Render_Frame hands over an array that is released here, whether or not the file was written.
  delete[] buffer;

  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(hdc_mem, obj);
  const BOOL do_rc = DeleteObject(hdib);
  QL_ASSERT(do_rc != 0);
  const BOOL dd_rc = DeleteDC(hdc_mem);
  QL_ASSERT(dd_rc != 0);
  return written;
}
