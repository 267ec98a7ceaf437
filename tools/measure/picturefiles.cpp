/*
 * Turns a picture file into tightly packed red, green, blue rows, top row first. The end of the
 * file name picks the path: BMP files are parsed here, and everything else goes to the PNG reader,
 * whose rows are then flipped and reordered. On failure the reason is worded to follow the path in
 * a message, and the picture may be partly filled, so callers must not use it.
 */
#include "picturefiles.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "framedriver.h"
#include "picture.h"
#include "pngfile.h"

namespace {

// Builds a little-endian number of up to four bytes, starting from its last byte: 0x80 0x07 gives
// 0x07 * 256 + 0x80 = 1920.
uint32_t Little(const unsigned char* p, int bytes)
{
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; i--) {
    v = v << 8 | p[i];
  }
  return v;
}

// Lets unique_ptr close the file on every return below; it does not call this for a null pointer,
// so a failed open is harmless.
struct SFileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

bool Read_Bmp(const char* path, SSkyPicture* picture, std::string* why)
{
  std::unique_ptr<FILE, SFileCloser> file(std::fopen(path, "rb"));
  if (!file) {
    *why = "cannot be opened";
    return false;
  }
  unsigned char header[54];
  if (std::fread(header, 1, sizeof header, file.get()) != sizeof header || header[0] != 'B' ||
      header[1] != 'M') {
    *why = "is not a BMP file";
    return false;
  }
  const uint32_t offset = Little(header + 10, 4);
  const int32_t width = static_cast<int32_t>(Little(header + 18, 4));
  int32_t height = static_cast<int32_t>(Little(header + 22, 4));
  const int bits = static_cast<int>(Little(header + 28, 2));
  const uint32_t compression = Little(header + 30, 4);
  const bool top_first = height < 0;
  height = top_first ? -height : height;
  if (width <= 0 || height <= 0 || width > 65536 || height > 65536 || (bits != 24 && bits != 32) ||
      (compression != 0 && compression != 3)) {
    *why = "is not an uncompressed 24- or 32-bit BMP";
    return false;
  }
  const size_t step = static_cast<size_t>(bits / 8);
  // BMP rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes and are
  // stored in 16.
  const size_t stride = (static_cast<size_t>(width) * step + 3) / 4 * 4;
  std::vector<unsigned char> row(stride);
  picture->Width = width;
  picture->Height = height;
  picture->Rgb.assign(static_cast<size_t>(width) * height * 3, 0);
  if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0) {
    *why = "is cut short";
    return false;
  }
  for (int y = 0; y < height; y++) {
    if (std::fread(row.data(), 1, stride, file.get()) != stride) {
      *why = "is cut short";
      return false;
    }
    // A positive height means the bottom row is stored first, so with 1080 rows, file row 0 lands
    // in row 1079.
    const int target = top_first ? y : height - 1 - y;
    unsigned char* out = picture->Rgb.data() + static_cast<size_t>(target) * width * 3;
    for (int x = 0; x < width; x++) {
      const unsigned char* p = row.data() + static_cast<size_t>(x) * step;
      out[x * 3] = p[2];
      out[x * 3 + 1] = p[1];
      out[x * 3 + 2] = p[0];
    }
  }
  return true;
}

}  // namespace

bool Read_Sky_Picture(const char* path, SSkyPicture* picture, std::string* why)
{
  const size_t length = std::strlen(path);
  // Only these two spellings count as BMP; a name ending in .Bmp goes to the PNG reader. The
  // length test keeps the subtraction in range.
  if (length > 4 && (std::strcmp(path + length - 4, ".bmp") == 0 ||
                     std::strcmp(path + length - 4, ".BMP") == 0)) {
    return Read_Bmp(path, picture, why);
  }
  SPicture png;
  std::vector<SPngText> texts;
  if (!Read_Png_File(path, &png, &texts)) {
    *why = "is not a PNG file this tool reads";
    return false;
  }
  picture->Width = png.Width;
  picture->Height = png.Height;
  picture->Rgb.assign(static_cast<size_t>(png.Width) * png.Height * 3, 0);
  const size_t stride = static_cast<size_t>(Row_Stride(png.Width));
  for (int y = 0; y < png.Height; y++) {
    // Source rows are stride bytes apart, bottom row first, in blue, green, red order, while the
    // output has no padding.
    const unsigned char* in = png.Rows.data() + static_cast<size_t>(png.Height - 1 - y) * stride;
    unsigned char* out = picture->Rgb.data() + static_cast<size_t>(y) * png.Width * 3;
    for (int x = 0; x < png.Width; x++) {
      out[x * 3] = in[x * 3 + 2];
      out[x * 3 + 1] = in[x * 3 + 1];
      out[x * 3 + 2] = in[x * 3];
    }
  }
  return true;
}
