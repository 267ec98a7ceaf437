#ifndef BITMAPCAPTURE_H
#define BITMAPCAPTURE_H

#include <windows.h>

// Renders a new scene at the primary screen's size into a DIB section in the
// display's format and writes it as a 24-bit BMP to bmp_path. The file is written
// to a temporary file beside it and then moved over it, so a failed write (false)
// leaves the previous file untouched.
bool Render_To_Bitmap(HDC hdc_main, const char* bmp_path);

#endif
