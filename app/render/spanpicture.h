#ifndef SPANPICTURE_H
#define SPANPICTURE_H

#include "spanlayout.h"

// Renders one scene of width x height as Render_Frame returns it (bottom-up
// rows of blue, green, red, Row_Stride apart), or NULL when it cannot.
typedef unsigned char* (*RENDER_SCENE)(int width, int height, void* context);

// Renders the layout's scenes one after the other from the one random sequence
// and places each at its rectangle into a picture of the layout's size; black
// elsewhere. seeds, when given, receives each scene's seed: the generator's
// state when that scene starts, so Seed_Random(seeds[i]) renders it again.
// Returns the picture's rows (the caller frees them with delete[]), or NULL when
// memory or a scene could not be had.
unsigned char* Render_Span_Picture(const SSpanLayout& layout, RENDER_SCENE render_scene,
                                   void* context, unsigned int* seeds);

// Copies a scene's rows into the picture at the scene's rectangle.
void Place_Scene(unsigned char* picture, int picture_width, int picture_height,
                 const unsigned char* scene, const SScreenRect& rect);

#endif
