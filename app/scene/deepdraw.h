#ifndef DEEPDRAW_H
#define DEEPDRAW_H

// Composes a deep-field scene from the stored settings and the scene's random
// sequence and draws it over the whole viewport of the current OpenGL
// context, width x height pixels, as textured tiles: one pass, no blending.
void Draw_Deep_Field(int width, int height);

// Draws a finished picture (rows of red, green, blue bytes, bottom row first)
// pixel for pixel onto the current context's viewport of the same size.
void Draw_Picture_Tiles(const unsigned char* rgb, int width, int height);

#endif
