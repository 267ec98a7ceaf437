#ifndef TEXTUREPROBE_H
#define TEXTUREPROBE_H

#include "proceduraltexture.h"
#include "qlmath.h"

// Opens the generator's steps and its field to the tests.
class CTextureProbe : public CProceduralTexture {
public:
  using CProceduralTexture::Add_Dark_Patches;
  using CProceduralTexture::Array;
  using CProceduralTexture::Build_Field;
  using CProceduralTexture::Quantise;
};

// The draw that follows `count` draws after seeding with `seed`.
inline int Draw_After(unsigned int seed, long long count)
{
  Seed_Random(seed);
  for (long long i = 0; i < count; ++i) {
    Random_Draw();
  }
  return Random_Draw();
}

#endif
