#ifndef FRAMEDRIVER_H
#define FRAMEDRIVER_H

#include "picture.h"

class CFrameSurface;

// Bytes per row of the read-back and of the BMP file: 3 x width rounded up to 4.
int Row_Stride(int width);

// Builds a new scene, renders one frame of it on the surface and reads it back:
// a picture of width x height with one scene, whose origin is the generator
// state and the local hour when the render started. Afterwards no scene object
// exists and no rendering context is current.
SPicture Render_Frame(CFrameSurface& surface, int width, int height);

// The steps of one render, in the order Render_Frame calls them.
void Set_View();
void Init_Scene();
void Update_Scene();
void Draw_Scene();
void Draw_Overlay();

#endif
