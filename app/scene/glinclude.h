#ifndef GLINCLUDE_H
#define GLINCLUDE_H

// OpenGL 1.1 and GLU for the scene code. The Windows GL headers need the Windows API
// header first, which they include themselves; keep its macros from leaking min/max.
#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#endif

#include <GL/gl.h>
#include <GL/glu.h>

// The read-back format of the bgra extension (OpenGL 1.1 headers may lack it).
#ifndef GL_BGR_EXT
#define GL_BGR_EXT 0x80E0
#endif

#endif
