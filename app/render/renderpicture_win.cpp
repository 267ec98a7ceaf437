#include "renderpicture.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "framedriver.h"
#include "qlassert.h"
#include "screendib_win.h"
#include "apiresult.h"
#include "wglsurface_win.h"

namespace {

const char* const INSTALL_HINT =
    "the renderer needs an OpenGL driver: install the graphics card's driver (under Wine: "
    "Mesa's OpenGL drivers and an X display)";

std::string System_Text(DWORD error)
{
  char text[512] = "";
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      NULL, error, 0, text, sizeof(text), NULL);
  std::string result(text, length);
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r' ||
                             result.back() == ' ' || result.back() == '.')) {
    result.pop_back();
  }
  if (result.empty()) {
    char code[40];
    std::snprintf(code, sizeof(code), "system error %lu", static_cast<unsigned long>(error));
    result = code;
  }
  return result;
}

bool Fail(std::string* problem, const char* step)
{
  *problem = std::string("no OpenGL: ") + step + " failed (" + System_Text(GetLastError()) + "); " +
             INSTALL_HINT;
  return false;
}

}  // namespace

// A 32-bit DIB section of the asked size, not the display's: the picture must
// not depend on the machine's screen. The screen it stands for is the picture.
SPicture Render_Picture(int width, int height)
{
  HDC hdc_mem = CreateCompatibleDC(NULL);
  Check_Api_Result(reinterpret_cast<intptr_t>(hdc_mem), 0, "CreateCompatibleDC");
  HBITMAP section = Create_Rgb32_Dib(hdc_mem, width, height);
  HGDIOBJ previous = SelectObject(hdc_mem, section);
  QL_ASSERT(previous != NULL);
  SPicture picture;
  {
    CWglSurface surface(hdc_mem, 32, width, height);
    picture = Render_Frame(surface, width, height);
  }
  SelectObject(hdc_mem, previous);
  DeleteObject(section);
  DeleteDC(hdc_mem);
  return picture;
}

// The same steps as Render_Picture on a 1 x 1 target, without ending the
// process when one fails.
bool Probe_OpenGL(std::string* problem)
{
  HDC hdc_mem = CreateCompatibleDC(NULL);
  if (hdc_mem == NULL) {
    return Fail(problem, "CreateCompatibleDC");
  }
  HBITMAP section = Create_Rgb32_Dib(hdc_mem, 1, 1);
  HGDIOBJ previous = SelectObject(hdc_mem, section);
  PIXELFORMATDESCRIPTOR pfd;
  ZeroMemory(&pfd, sizeof(pfd));
  pfd.nSize = sizeof(pfd);
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 32;
  pfd.iLayerType = PFD_MAIN_PLANE;
  bool good = true;
  const int format = ChoosePixelFormat(hdc_mem, &pfd);
  if (format == 0) {
    good = Fail(problem, "ChoosePixelFormat");
  } else if (!SetPixelFormat(hdc_mem, format, &pfd)) {
    good = Fail(problem, "SetPixelFormat");
  } else {
    HGLRC context = wglCreateContext(hdc_mem);
    if (context == NULL) {
      good = Fail(problem, "wglCreateContext");
    } else {
      wglDeleteContext(context);
    }
  }
  SelectObject(hdc_mem, previous);
  DeleteObject(section);
  DeleteDC(hdc_mem);
  return good;
}

void Clear_Last_Error()
{
  SetLastError(0);
  errno = 0;
}

// File calls set the thread's last error (CreateFile, WriteFile, MoveFileEx);
// the runtime's errno is the fallback for failures inside the C library.
std::string Last_Error_Text()
{
  const DWORD error = GetLastError();
  if (error != 0) {
    return System_Text(error);
  }
  return errno != 0 ? std::strerror(errno) : "unknown error";
}

void Set_Binary_Stdout()
{
  _setmode(_fileno(stdout), _O_BINARY);
}
