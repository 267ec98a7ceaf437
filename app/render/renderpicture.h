#ifndef RENDERPICTURE_H
#define RENDERPICTURE_H

#include <string>

#include "picture.h"

// Renders one frame of width x height on this platform's frame surface.
SPicture Render_Picture(int width, int height);

// Starts and ends one OpenGL context the way Render_Picture does. On false,
// problem holds one line: what is missing and how to install it.
bool Probe_OpenGL(std::string* problem);

// Forgets the error of earlier system calls, so that Last_Error_Text tells the
// error of the file operations that follow.
void Clear_Last_Error();

// The system's text for the last failed file operation.
std::string Last_Error_Text();

// Standard output carries the picture's bytes unchanged.
void Set_Binary_Stdout();

#endif
