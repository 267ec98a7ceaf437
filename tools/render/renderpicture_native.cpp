/*
 * Renders the frame through an EGL surface that lives only for the call.
 */
#include "renderpicture.h"

#include "eglsurface.h"
#include "framedriver.h"

unsigned char* Render_Picture(int width, int height)
{
  CEglSurface surface;
  return Render_Frame(surface, width, height);
}
