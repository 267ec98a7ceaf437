#ifndef BITMAPCAPTURE_H
#define BITMAPCAPTURE_H

#include <windows.h>

#include <memory>

// One rendered picture: Height bottom-up rows of Row_Stride(Width) bytes (blue,
// green, red).
struct SPicture {
  std::unique_ptr<unsigned char[]> Pixels;
  int Width = 0;
  int Height = 0;
};

// The pixels one render may have in this process: what half of its address
// space holds (see rendersize.h). A 32-bit process gets 2 GB, or 4 GB when it
// is large-address-aware under a 64-bit Windows; a 64-bit one is not limited.
double Process_Render_Pixels();

// Renders a new scene for the primary screen into a DIB section in the
// display's format: at the screen's size, or, when that has more than
// max_pixels pixels, at the largest size of the same aspect ratio that has not
// (the system scales the wallpaper). Memory that runs out on the way throws
// std::bad_alloc; no scene object, bitmap or context is left behind then.
SPicture Render_Screen_Picture(HDC hdc_main, double max_pixels);

// Renders within Process_Render_Pixels() and writes the picture as a 24-bit
// BMP to bmp_path. The file is written to a temporary file beside it and then
// moved over it, so a failed write (false) leaves the previous file untouched.
bool Render_To_Bitmap(HDC hdc_main, const char* bmp_path);

#endif
