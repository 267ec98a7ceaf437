#include "eglsurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "qlassert.h"
#include "resolution.h"

namespace {

// The display is initialised once per process; contexts are made per render.
EGLDisplay Display = EGL_NO_DISPLAY;
EGLConfig Config = nullptr;

bool Has_Extension(const char* list, const char* name)
{
  if (list == nullptr) {
    return false;
  }
  const size_t length = std::strlen(name);
  for (const char* p = std::strstr(list, name); p != nullptr; p = std::strstr(p + length, name)) {
    const bool starts = p == list || p[-1] == ' ';
    const bool ends = p[length] == '\0' || p[length] == ' ';
    if (starts && ends) {
      return true;
    }
  }
  return false;
}

void Open_Display()
{
  if (Display != EGL_NO_DISPLAY) {
    return;
  }
  const char* client_extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (Has_Extension(client_extensions, "EGL_MESA_platform_surfaceless")) {
    PFNEGLGETPLATFORMDISPLAYEXTPROC get_platform_display =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (get_platform_display != nullptr) {
      Display = get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
  }
  if (Display == EGL_NO_DISPLAY) {
    Display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
  }
  QL_ASSERT(Display != EGL_NO_DISPLAY);
  EGLint major = 0;
  EGLint minor = 0;
  const EGLBoolean initialised = eglInitialize(Display, &major, &minor);
  QL_ASSERT(initialised == EGL_TRUE);
  const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                               EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                               EGL_DEPTH_SIZE, 24, EGL_NONE};
  EGLint count = 0;
  const EGLBoolean chosen = eglChooseConfig(Display, attributes, &Config, 1, &count);
  QL_ASSERT(chosen == EGL_TRUE && count == 1);
}

}  // namespace

CEglSurface::~CEglSurface()
{
  if (Context != nullptr) {
    Release();
  }
}

void CEglSurface::Make_Current(int width, int height)
{
  QL_ASSERT(width > 0);
  QL_ASSERT(height > 0);
  QL_ASSERT(Context == nullptr);
  Open_Display();
  const EGLBoolean bound = eglBindAPI(EGL_OPENGL_API);
  QL_ASSERT(bound == EGL_TRUE);
  const EGLint surface_attributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  EGLSurface surface = eglCreatePbufferSurface(Display, Config, surface_attributes);
  QL_ASSERT(surface != EGL_NO_SURFACE);
  EGLContext context = eglCreateContext(Display, Config, EGL_NO_CONTEXT, nullptr);
  QL_ASSERT(context != EGL_NO_CONTEXT);
  const EGLBoolean current = eglMakeCurrent(Display, surface, surface, context);
  QL_ASSERT(current == EGL_TRUE);
  Surface = surface;
  Context = context;
  Width = width;
  Height = height;
}

void CEglSurface::Read_Screen_Size()
{
  Set_Screen_Size(Width, Height);
}

void CEglSurface::Release()
{
  QL_ASSERT(Context != nullptr);
  const EGLBoolean released = eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  QL_ASSERT(released == EGL_TRUE);
  const EGLBoolean dc_rc = eglDestroyContext(Display, static_cast<EGLContext>(Context));
  QL_ASSERT(dc_rc == EGL_TRUE);
  eglDestroySurface(Display, static_cast<EGLSurface>(Surface));
  Context = nullptr;
  Surface = nullptr;
}

bool CEglSurface::Is_Any_Context_Current()
{
  return eglGetCurrentContext() != EGL_NO_CONTEXT;
}
