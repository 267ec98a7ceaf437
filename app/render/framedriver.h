#ifndef FRAMEDRIVER_H
#define FRAMEDRIVER_H

class CFrameSurface;

// Bytes per row of the read-back and of the BMP file: 3 x width rounded up to 4.
int Row_Stride(int width);

// Builds a new scene, renders one frame of it on the surface and reads it back:
// height bottom-up rows of blue, green, red bytes, Row_Stride(width) apart, fill
// bytes 0. The caller frees the block with delete[]. Afterwards no scene object
// exists and no rendering context is current.
unsigned char* Render_Frame(CFrameSurface& surface, int width, int height);

// What a render started from: the generator state and the local hour. Seeding
// with Seed and fixing Hour renders the same picture again at the same size and
// settings.
struct SSceneOrigin {
  unsigned int Seed;
  int Hour;
};

// The origin of the last Render_Frame call.
SSceneOrigin Last_Scene_Origin();

// The steps of one render, in the order Render_Frame calls them.
void Set_View();
void Init_Scene();
void Update_Scene();
void Draw_Scene();
void Draw_Overlay();

#endif
