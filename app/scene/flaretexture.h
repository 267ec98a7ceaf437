#ifndef FLARETEXTURE_H
#define FLARETEXTURE_H

// Scales both the sun size and the radius in the flare texture.
const double SUN_SCALE = 0.905;

// The flare texture's largest side.
const int MAX_FLARE_SIZE = 256;

// Side of the flare texture for a context's texture size limit.
int Flare_Texture_Size(int max_texture_size);

// Fills n x n alpha bytes (row i at i * n): an exponential glow and, with
// show_flare, a core, rings, a cross and two diagonal rays.
void Compute_Flare_Texels(unsigned char* data, int n, bool show_flare);

#endif
