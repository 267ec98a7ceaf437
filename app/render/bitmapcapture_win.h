#ifndef BITMAPCAPTURE_H
#define BITMAPCAPTURE_H

#include <windows.h>

#include "picture.h"
#include "spanlayout.h"

// The pixels one render may have in this process: what half of its address
// space holds (see rendersize.h). A 32-bit process gets 2 GB, or 4 GB when it
// is large-address-aware under a 64-bit Windows; a 64-bit one is not limited.
double Process_Render_Pixels();

// Renders the picture of the layout: each scene in a DIB section of the
// display's format at the scene's size, which also stands for the screen the
// scene is composed for (Compose_Picture places them). Memory, a bitmap or a
// context that runs out on the way throws std::bad_alloc; no scene object,
// bitmap, context or pixel buffer is left behind then. With same_seed, every
// scene starts from that seed (one scene code composed for each monitor).
SPicture Render_To_Bitmap(HDC hdc_main, const SSpanLayout& layout,
                          const unsigned int* same_seed = NULL);

#endif
