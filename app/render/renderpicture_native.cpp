/*
 * Draws pictures off screen through EGL and can separately test whether OpenGL is available.
 * Render_Picture hands an EGL surface to Render_Frame, while Probe_OpenGL goes through display,
 * API, config and context on its own and turns the first failure into a message. The error text
 * comes from errno, which successful calls need not reset, so Clear_Last_Error has to run before
 * the operation whose failure is to be reported.
 */
#include "renderpicture.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "eglsurface.h"
#include "framedriver.h"

namespace {

const char* const INSTALL_HINT =
    "the renderer needs Mesa's EGL and OpenGL drivers (Debian: apt-get install libegl1 "
    "libegl-mesa0 libgl1-mesa-dri)";

// Returns false so a caller can report and leave in one statement. eglGetError tells only of the
// thread's latest EGL call, so no other may come between the failed step and this.
bool Fail(std::string* problem, const char* step)
{
  char line[300];
  std::snprintf(line, sizeof(line), "no OpenGL: %s failed (EGL error 0x%04X); %s", step,
                static_cast<unsigned int>(eglGetError()), INSTALL_HINT);
  *problem = line;
  return false;
}

EGLDisplay Get_Display()
{
  // Without a display this lists the client extensions; the result is null where EGL has none, and
  // the default display is used.
  const char* client_extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (client_extensions != nullptr &&
      std::strstr(client_extensions, "EGL_MESA_platform_surfaceless") != nullptr) {
    auto get_platform_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (get_platform_display != nullptr) {
      EGLDisplay display =
          get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
      if (display != EGL_NO_DISPLAY) {
        return display;
      }
    }
  }
  return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

}  // namespace

SPicture Render_Picture(int width, int height)
{
  CEglSurface surface;
  return Render_Frame(surface, width, height);
}

// The same steps as the EGL surface, without its assertions.
bool Probe_OpenGL(std::string* problem)
{
  EGLDisplay display = Get_Display();
  if (display == EGL_NO_DISPLAY) {
    return Fail(problem, "eglGetDisplay");
  }
  if (eglInitialize(display, nullptr, nullptr) != EGL_TRUE) {
    return Fail(problem, "eglInitialize");
  }
  if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
    return Fail(problem, "eglBindAPI(EGL_OPENGL_API)");
  }
  // A surface type of 0 demands no kind of surface. Left out, it would default to EGL_WINDOW_BIT
  // and exclude configs that cannot draw to windows.
  const EGLint attributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                               EGL_RED_SIZE,     8, EGL_GREEN_SIZE,      8,
                               EGL_BLUE_SIZE,    8, EGL_DEPTH_SIZE,      24,
                               EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (eglChooseConfig(display, attributes, &config, 1, &count) != EGL_TRUE || count != 1) {
    return Fail(problem, "eglChooseConfig");
  }
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
  if (context == EGL_NO_CONTEXT) {
    return Fail(problem, "eglCreateContext");
  }
  eglDestroyContext(display, context);
  return true;
}

void Clear_Last_Error()
{
  errno = 0;
}

std::string Last_Error_Text()
{
  return errno != 0 ? std::strerror(errno) : "unknown error";
}

void Set_Binary_Stdout() {}
