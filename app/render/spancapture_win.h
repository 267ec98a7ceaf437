#ifndef SPANCAPTURE_WIN_H
#define SPANCAPTURE_WIN_H

#include <windows.h>

#include "bitmapcapture_win.h"
#include "spanlayout.h"

// The largest picture of one scene per monitor: the renderer's side limit, and
// 32 Mi pixels (96 MiB of rows), which a 32-bit process can still hold beside
// one monitor's render target.
const SSpanLimits SPAN_LIMITS = {16384, 32 * 1024 * 1024};

// Renders one scene per monitor of the layout, each in a DIB section of the
// display's format at that monitor's size, and writes the composed picture as a
// 24-bit BMP to bmp_path through a temporary file. False leaves the previous
// file untouched.
bool Render_Span_To_Bitmap(HDC hdc_main, const SSpanLayout& layout, const char* bmp_path);

// The same composed picture in memory; no pixels when a scene failed. With
// same_seed, every monitor's scene starts from that seed (one scene code
// composed for each monitor's size).
SPicture Render_Span_Screen_Picture(HDC hdc_main, const SSpanLayout& layout,
                                    const unsigned int* same_seed = NULL);

#endif
