#include "deepdraw.h"

#include <cstddef>
#include <memory>

#include "deepfield.h"
#include "glinclude.h"
#include "resolution.h"

namespace {

// Tiles are square powers of two (OpenGL 1.1 knows no other textures); a
// tile this large keeps the draws few without much texture memory.
const int LARGEST_TILE = 1024;

// Texture name, deleted on every way out.
class CTileTexture {
public:
  CTileTexture() { glGenTextures(1, &Name); }
  ~CTileTexture() { glDeleteTextures(1, &Name); }
  CTileTexture(const CTileTexture&) = delete;
  CTileTexture& operator=(const CTileTexture&) = delete;
  GLuint Get() const { return Name; }

private:
  GLuint Name = 0;
};

}  // namespace

void Draw_Picture_Tiles(const unsigned char* rgb, int width, int height)
{
  int tile = 1;
  while (tile * 2 <= LARGEST_TILE && tile * 2 <= MaxTextureSize &&
         (tile < width || tile < height)) {
    tile *= 2;
  }
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

  CTileTexture texture;
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture.Get());
  // Texel centres land on pixel centres: nearest sampling copies each byte.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, tile, tile, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
  for (int y0 = 0; y0 < height; y0 += tile) {
    for (int x0 = 0; x0 < width; x0 += tile) {
      const int w = width - x0 < tile ? width - x0 : tile;
      const int h = height - y0 < tile ? height - y0 : tile;
      glPixelStorei(GL_UNPACK_SKIP_PIXELS, x0);
      glPixelStorei(GL_UNPACK_SKIP_ROWS, y0);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb);
      const float s = static_cast<float>(w) / tile;
      const float t = static_cast<float>(h) / tile;
      glBegin(GL_QUADS);
      glTexCoord2f(0.0f, 0.0f);
      glVertex2i(x0, y0);
      glTexCoord2f(s, 0.0f);
      glVertex2i(x0 + w, y0);
      glTexCoord2f(s, t);
      glVertex2i(x0 + w, y0 + h);
      glTexCoord2f(0.0f, t);
      glVertex2i(x0, y0 + h);
      glEnd();
    }
  }
  // The next render starts from the state the first one found.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
  // Drawn before the texture goes.
  glFinish();
}

void Draw_Deep_Field(int width, int height)
{
  // Every byte is written: no need to clear the block first.
  std::unique_ptr<unsigned char[]> picture(
      new unsigned char[static_cast<size_t>(width) * height * 3]);
  Compute_Deep_Field(Stored_Deep_Field_Settings(), width, height, picture.get());
  Draw_Picture_Tiles(picture.get(), width, height);
}
