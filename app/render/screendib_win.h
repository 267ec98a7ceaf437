#ifndef SCREENDIB_WIN_H
#define SCREENDIB_WIN_H

// The DIB sections that frames are rendered into.

#include <windows.h>

// A DIB section of width x height in the format of the display behind hdc_main
// (a display context); never NULL on return.
HBITMAP Create_Screen_Dib(HDC hdc_main, int width, int height);

// A bottom-up DIB section of width x height with 32 bits per pixel (BI_RGB).
HBITMAP Create_Rgb32_Dib(HDC hdc, int width, int height);

// Bits per pixel of the render target for a display of bpp: a 16-bit target
// renders the soft gradients of glows and clouds in visible steps and rings,
// so such displays get a 32-bit target (the file has 24 bits either way).
int Render_Target_Bpp(int display_bpp);

#endif
