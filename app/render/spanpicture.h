#ifndef SPANPICTURE_H
#define SPANPICTURE_H

#include <functional>

#include "picture.h"
#include "spanlayout.h"

// Renders the scene of the layout's scene number index at rect's size, as
// Render_Frame returns it.
typedef std::function<SPicture(const SScreenRect& rect, int index)> RENDER_SCENE;

// Renders the layout's scenes one after the other and places each at its
// rectangle into a picture of the layout's size, black elsewhere. The picture
// lists each scene's rectangle and origin; with more than one scene its style
// is span. One scene that covers the whole picture becomes the picture without
// a copy. Memory that runs out, or a scene that throws, ends the call with that
// exception, and nothing of the picture is left.
SPicture Compose_Picture(const SSpanLayout& layout, const RENDER_SCENE& render_scene);

// Copies a scene's rows into the picture at the scene's rectangle.
void Place_Scene(unsigned char* picture, int picture_width, int picture_height,
                 const unsigned char* scene, const SScreenRect& rect);

#endif
