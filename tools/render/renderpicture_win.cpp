#include "renderpicture.h"

#include <windows.h>

#include "framedriver.h"
#include "qlassert.h"
#include "screendib_win.h"
#include "apiresult.h"
#include "wglsurface_win.h"

// A 32-bit DIB section of the asked size, not the display's: the picture must
// not depend on the machine's screen. The screen it stands for is the picture.
unsigned char* Render_Picture(int width, int height)
{
  HDC hdc_mem = CreateCompatibleDC(NULL);
  Check_Api_Result(reinterpret_cast<intptr_t>(hdc_mem), 0, "CreateCompatibleDC");
  HBITMAP section = Create_Rgb32_Dib(hdc_mem, width, height);
  HGDIOBJ previous = SelectObject(hdc_mem, section);
  QL_ASSERT(previous != NULL);
  unsigned char* buffer = NULL;
  {
    CWglSurface surface(hdc_mem, 32, width, height);
    buffer = Render_Frame(surface, width, height);
  }
  SelectObject(hdc_mem, previous);
  DeleteObject(section);
  DeleteDC(hdc_mem);
  return buffer;
}
