/*
 * Writes a 24-bit BMP as a header built byte by byte, followed by the caller's rows unchanged.
 * Write_Bmp_File fills the header before it opens anything, then gives Write_Whole_File a callback
 * that writes both parts and returns false when either comes out short.
 */
#include "bmpfile.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "framedriver.h"
#include "qlassert.h"
#include "wholefile.h"

namespace {

// Low byte first on any machine, and at any alignment: 0x1234 is stored as 34 12.
void Put_16(unsigned char* p, unsigned int value)
{
  p[0] = static_cast<unsigned char>(value & 0xFFu);
  p[1] = static_cast<unsigned char>((value >> 8) & 0xFFu);
}

void Put_32(unsigned char* p, unsigned int value)
{
  Put_16(p, value & 0xFFFFu);
  Put_16(p + 2, value >> 16);
}

}  // namespace

void Fill_Bmp_Header(unsigned char* header, int width, int height)
{
  QL_ASSERT(header != NULL);
  QL_ASSERT(width > 0);
  QL_ASSERT(height > 0);
  std::memset(header, 0, BMP_HEADER_SIZE);
  // With width 10 and height 2 a row takes 32 bytes, so the image has 64 and the file 118.
  const unsigned int image_bytes =
      static_cast<unsigned int>(Row_Stride(width)) * static_cast<unsigned int>(height);
  header[0] = 'B';
  header[1] = 'M';
  Put_32(header + 2, BMP_HEADER_SIZE + image_bytes);
  Put_32(header + 10, BMP_HEADER_SIZE);
  Put_32(header + 14, 40);
  Put_32(header + 18, static_cast<unsigned int>(width));
  // A positive height declares the rows bottom-up, the order the buffer must have.
  Put_32(header + 22, static_cast<unsigned int>(height));
  Put_16(header + 26, 1);
  Put_16(header + 28, 24);
  // Compression, image size, resolutions and colour counts stay 0.
}

bool Write_Bmp_File(const char* filename, int width, int height, const unsigned char* buffer)
{
  QL_ASSERT(filename != NULL);
  QL_ASSERT(width > 0);
  QL_ASSERT(height > 0);
  QL_ASSERT(buffer != NULL);

  unsigned char header[BMP_HEADER_SIZE];
  Fill_Bmp_Header(header, width, height);
  const size_t image_bytes = static_cast<size_t>(Row_Stride(width)) * static_cast<size_t>(height);
  return Write_Whole_File(filename, [&header, buffer, image_bytes](std::FILE* file) {
    return std::fwrite(header, 1, sizeof(header), file) == sizeof(header) &&
           std::fwrite(buffer, 1, image_bytes, file) == image_bytes;
  });
}
