#ifndef SCREENDIB_H
#define SCREENDIB_H

#include <windows.h>

// A DIB section of width x height in the format of the display behind hdc_main
// (a display context); never NULL on return.
HBITMAP Create_Screen_Dib(HDC hdc_main, int width, int height);

#endif
