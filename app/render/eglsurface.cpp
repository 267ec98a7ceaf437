#include "eglsurface.h"

#include <new>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "qlassert.h"
#include "resolution.h"

namespace {

// The display, the context and its colour buffer live as long as the process:
// a new context would compile the rasteriser's code for every drawing state
// again, and a new buffer would be faulted in and cleared again. Renders take
// turns on them; each starts from the context's initial state (Make_Current).
EGLDisplay Display = EGL_NO_DISPLAY;
EGLConfig Config = nullptr;
EGLContext Context = EGL_NO_CONTEXT;
// True between Make_Current and Release of whichever surface holds the shared context.
bool ContextInUse = false;
GLuint Framebuffer = 0;
GLuint ColorRenderbuffer = 0;
int FramebufferWidth = 0;
int FramebufferHeight = 0;

// Finds a whole name in a space-separated list. A plain substring search would not do:
// "EGL_MESA_platform" also occurs inside "EGL_MESA_platform_surfaceless", where the next character
// is "_" and the match is refused.
bool Has_Extension(const char* list, const char* name)
{
  // eglQueryString gives null for the missing display when EGL has no client extensions.
  if (list == nullptr) {
    return false;
  }
  const size_t length = std::strlen(name);
  for (const char* p = std::strstr(list, name); p != nullptr; p = std::strstr(p + length, name)) {
    // Testing for the start of the list first keeps p[-1] from reading before it.
    const bool starts = p == list || p[-1] == ' ';
    const bool ends = p[length] == '\0' || p[length] == ' ';
    if (starts && ends) {
      return true;
    }
  }
  return false;
}

// Sets Display and Config once per process; later calls return at once. It prefers Mesa's
// surfaceless platform, which needs no window system, and otherwise takes the default display.
void Open_Display()
{
  if (Display != EGL_NO_DISPLAY) {
    return;
  }
  const char* client_extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (Has_Extension(client_extensions, "EGL_MESA_platform_surfaceless")) {
    PFNEGLGETPLATFORMDISPLAYEXTPROC get_platform_display =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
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
  // EGL_SURFACE_TYPE is set to 0 because its default asks for window support, which a
  // configuration without a window system may lack.
  const EGLint attributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                               EGL_RED_SIZE,     8, EGL_GREEN_SIZE,      8,
                               EGL_BLUE_SIZE,    8, EGL_DEPTH_SIZE,      24,
                               EGL_NONE};
  EGLint count = 0;
  const EGLBoolean chosen = eglChooseConfig(Display, attributes, &Config, 1, &count);
  QL_ASSERT(chosen == EGL_TRUE && count == 1);
}

// Framebuffer entry points, looked up at run time through eglGetProcAddress.
struct SFramebufferFunctions {
  PFNGLGENFRAMEBUFFERSPROC Gen_Framebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC Bind_Framebuffer = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC Delete_Framebuffers = nullptr;
  PFNGLGENRENDERBUFFERSPROC Gen_Renderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC Bind_Renderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC Renderbuffer_Storage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC Framebuffer_Renderbuffer = nullptr;
  PFNGLDELETERENDERBUFFERSPROC Delete_Renderbuffers = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC Check_Framebuffer_Status = nullptr;
};

template <typename T>
void Load(T* function, const char* name)
{
  *function = reinterpret_cast<T>(eglGetProcAddress(name));
  QL_ASSERT(*function != nullptr);
}

// Loads the table on the first call. The first pointer stands for the whole set, since all of them
// are loaded together.
SFramebufferFunctions& Fbo()
{
  static SFramebufferFunctions functions;
  if (functions.Gen_Framebuffers == nullptr) {
    Load(&functions.Gen_Framebuffers, "glGenFramebuffers");
    Load(&functions.Bind_Framebuffer, "glBindFramebuffer");
    Load(&functions.Delete_Framebuffers, "glDeleteFramebuffers");
    Load(&functions.Gen_Renderbuffers, "glGenRenderbuffers");
    Load(&functions.Bind_Renderbuffer, "glBindRenderbuffer");
    Load(&functions.Renderbuffer_Storage, "glRenderbufferStorage");
    Load(&functions.Framebuffer_Renderbuffer, "glFramebufferRenderbuffer");
    Load(&functions.Delete_Renderbuffers, "glDeleteRenderbuffers");
    Load(&functions.Check_Framebuffer_Status, "glCheckFramebufferStatus");
  }
  return functions;
}

// Without a window system the context draws into a framebuffer object: an RGBA
// colour buffer of the target's size, made again only when the size changes.
// The scene never tests depth, so there is no depth buffer to allocate and clear.
// False when the buffer cannot be had (out of memory); nothing is kept then.
bool Bind_Framebuffer(int width, int height)
{
  SFramebufferFunctions& fbo = Fbo();
  if (Framebuffer == 0 || width != FramebufferWidth || height != FramebufferHeight) {
    if (Framebuffer != 0) {
      fbo.Bind_Framebuffer(GL_FRAMEBUFFER, 0);
      fbo.Delete_Framebuffers(1, &Framebuffer);
      fbo.Delete_Renderbuffers(1, &ColorRenderbuffer);
      Framebuffer = 0;
      ColorRenderbuffer = 0;
    }
    fbo.Gen_Renderbuffers(1, &ColorRenderbuffer);
    fbo.Bind_Renderbuffer(GL_RENDERBUFFER, ColorRenderbuffer);
    fbo.Renderbuffer_Storage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    fbo.Gen_Framebuffers(1, &Framebuffer);
    fbo.Bind_Framebuffer(GL_FRAMEBUFFER, Framebuffer);
    fbo.Framebuffer_Renderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                 ColorRenderbuffer);
    if (fbo.Check_Framebuffer_Status(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      fbo.Bind_Framebuffer(GL_FRAMEBUFFER, 0);
      fbo.Delete_Framebuffers(1, &Framebuffer);
      fbo.Delete_Renderbuffers(1, &ColorRenderbuffer);
      Framebuffer = 0;
      ColorRenderbuffer = 0;
      while (glGetError() != GL_NO_ERROR) {
      }
      return false;
    }
    FramebufferWidth = width;
    FramebufferHeight = height;
  }
  fbo.Bind_Framebuffer(GL_FRAMEBUFFER, Framebuffer);
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  return true;
}

}  // namespace

// A surface destroyed while still current releases the context, so that the next one can take it.
CEglSurface::~CEglSurface()
{
  if (Current) {
    Release();
  }
}

void CEglSurface::Make_Current(int width, int height)
{
  QL_ASSERT(width > 0);
  QL_ASSERT(height > 0);
  QL_ASSERT(!Current);
  // One render at a time in the process: the context is shared.
  QL_ASSERT(!ContextInUse);
  Open_Display();
  const EGLBoolean bound = eglBindAPI(EGL_OPENGL_API);
  QL_ASSERT(bound == EGL_TRUE);
  if (Context == EGL_NO_CONTEXT) {
    Context = eglCreateContext(Display, Config, EGL_NO_CONTEXT, nullptr);
    QL_ASSERT(Context != EGL_NO_CONTEXT);
  }
  const EGLBoolean current = eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, Context);
  QL_ASSERT(current == EGL_TRUE);
  if (!Bind_Framebuffer(width, height)) {
    // The caller tells it as any other shortage of memory.
    eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    throw std::bad_alloc();
  }
  ContextInUse = true;
  Current = true;
  // What a render changes goes back at Release, so every render starts from
  // the state the first one found.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  const GLenum stacks[] = {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW};
  for (GLenum stack : stacks) {
    glMatrixMode(stack);
    glPushMatrix();
  }
  Width = width;
  Height = height;
}

// There is no screen to ask, so the size given to Make_Current is reported as the screen size.
void CEglSurface::Read_Screen_Size()
{
  Set_Screen_Size(Width, Height);
}

// Undoes Make_Current in reverse. The matrices are popped before the attributes because popping
// them changes the matrix mode, which glPopAttrib then puts back. The context and framebuffer stay
// alive for the next render.
void CEglSurface::Release()
{
  QL_ASSERT(Current);
  const GLenum stacks[] = {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW};
  for (GLenum stack : stacks) {
    glMatrixMode(stack);
    glPopMatrix();
  }
  glPopClientAttrib();
  glPopAttrib();
  const EGLBoolean released =
      eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  QL_ASSERT(released == EGL_TRUE);
  ContextInUse = false;
  Current = false;
}

// Asks EGL about the calling thread instead of reading ContextInUse, so a context made current by
// other code counts as well.
bool CEglSurface::Is_Any_Context_Current()
{
  return eglGetCurrentContext() != EGL_NO_CONTEXT;
}
