/*
 * Creates bitmaps whose pixels OpenGL and GDI can both draw into, either in the display's own
 * pixel format or in plain 32-bit RGB. The display's format is learned from a short-lived
 * compatible bitmap, and that description then goes to CreateDIBSection. Render_Target_Bpp helps a
 * caller choose between the two: a depth that comes back unchanged means the display's format will
 * do. The caller owns the returned bitmap and frees it with DeleteObject.
 */
#include "screendib_win.h"

#include "apiresult.h"
#include "qlassert.h"

namespace {

// The header plus room for three colour masks or a colour table.
struct SBitmapInfo {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[256];
};

}  // namespace

HBITMAP Create_Screen_Dib(HDC hdc_main, int width, int height)
{
  QL_ASSERT(hdc_main != NULL);
  QL_ASSERT(width > 0);
  QL_ASSERT(height > 0);
  QL_ASSERT(::GetObjectType(hdc_main) == OBJ_DC);

  SBitmapInfo info;
  ZeroMemory(&info, sizeof(info));
  BITMAPINFO* pbmi = reinterpret_cast<BITMAPINFO*>(&info);
  pbmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);

  HBITMAP bitmap = reinterpret_cast<HBITMAP>(
      Check_Api_Result(reinterpret_cast<intptr_t>(CreateCompatibleBitmap(hdc_main, width, height)),
                       0, "CreateCompatibleBitmap"));
  // A zero biBitCount and no pixel buffer make GetDIBits fill in only the header, which is why the
  // structure was cleared first.
  int rc_gdb = GetDIBits(hdc_main, bitmap, 0, 0, NULL, pbmi, DIB_RGB_COLORS);
  QL_ASSERT(rc_gdb != 0);
  QL_ASSERT(pbmi->bmiHeader.biBitCount > 8);
  if (pbmi->bmiHeader.biCompression == BI_BITFIELDS) {
    // The second call fills in the three colour masks behind the header.
    rc_gdb = GetDIBits(hdc_main, bitmap, 0, static_cast<UINT>(std::abs(pbmi->bmiHeader.biHeight)),
                       NULL, pbmi, DIB_RGB_COLORS);
    QL_ASSERT(rc_gdb != 0);
  }
  // From here on only the description in info is needed.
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
  // A positive height makes the rows run bottom-up.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = NULL;
  HBITMAP section = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
  return reinterpret_cast<HBITMAP>(
      Check_Api_Result(reinterpret_cast<intptr_t>(section), 0, "CreateDIBSection"));
}

int Render_Target_Bpp(int display_bpp)
{
  // 16 becomes 32, while 24 and 32 come back as they are.
  return display_bpp == 16 ? 32 : display_bpp;
}
