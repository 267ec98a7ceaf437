#ifndef RENDERPICTURE_H
#define RENDERPICTURE_H

// Renders one frame of width x height on this platform's frame surface; the
// caller frees the rows with delete[].
unsigned char* Render_Picture(int width, int height);

#endif
