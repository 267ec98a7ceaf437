/*
 * Writes 24-bit BMP files so that a failure does not damage an existing one. Write_Bmp_File builds
 * the header, writes header and pixels to a temporary file, has Check_Written_File read it back,
 * and only then moves it over the target.
 */
#include "bmpfile.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "fileaccess.h"
#include "framedriver.h"
#include "qlassert.h"

namespace {

// Longer paths of the program, in UTF-8.
const int MAX_PATH_TEXT = 4000;

// BMP fields are little-endian; writing byte by byte makes the result independent of the machine's
// byte order and of alignment.
void Put_16(unsigned char* p, unsigned int value)
{
  p[0] = static_cast<unsigned char>(value & 0xFFu);
  p[1] = static_cast<unsigned char>((value >> 8) & 0xFFu);
}

// The low half goes first: 0x00000036 becomes 36 00 00 00.
void Put_32(unsigned char* p, unsigned int value)
{
  Put_16(p, value & 0xFFFFu);
  Put_16(p + 2, value >> 16);
}

// The temporary file must hold exactly what was meant to be written.
bool Check_Written_File(const char* path, const unsigned char* header, long expected_size)
{
  FILE* file = Open_File(path, "rb");
  if (file == NULL) {
    return false;
  }
  unsigned char read_back[BMP_HEADER_SIZE];
  // The header is compared byte for byte, while the pixels are checked only through the file's
  // total length.
  bool good = std::fread(read_back, 1, sizeof(read_back), file) == sizeof(read_back) &&
              std::memcmp(read_back, header, sizeof(read_back)) == 0 &&
              std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) == expected_size;
  std::fclose(file);
  return good;
}

}  // namespace

void Fill_Bmp_Header(unsigned char* header, int width, int height)
{
  QL_ASSERT(header != NULL);
  QL_ASSERT(width > 0);
  QL_ASSERT(height > 0);
  std::memset(header, 0, BMP_HEADER_SIZE);
  const unsigned int image_bytes =
      static_cast<unsigned int>(Row_Stride(width)) * static_cast<unsigned int>(height);
  header[0] = 'B';
  header[1] = 'M';
  Put_32(header + 2, BMP_HEADER_SIZE + image_bytes);
  // The pixels begin directly after the 54 header bytes: 14 of file header and 40 of info header.
  Put_32(header + 10, BMP_HEADER_SIZE);
  Put_32(header + 14, 40);
  Put_32(header + 18, static_cast<unsigned int>(width));
  // A positive height means that the bottom row comes first in the file.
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

  char temp_name[MAX_PATH_TEXT];
  const int length = std::snprintf(temp_name, sizeof(temp_name), "%s.tmp", filename);
  // snprintf returns the length the whole name needs, so a value at or above the buffer size means
  // it was cut.
  if (length < 0 || length >= static_cast<int>(sizeof(temp_name))) {
    return false;
  }
  unsigned char header[BMP_HEADER_SIZE];
  Fill_Bmp_Header(header, width, height);
  const size_t image_bytes = static_cast<size_t>(Row_Stride(width)) * static_cast<size_t>(height);

  FILE* file = Open_File(temp_name, "wb");
  if (file == NULL) {
    return false;
  }
  bool good = std::fwrite(header, 1, sizeof(header), file) == sizeof(header) &&
              std::fwrite(buffer, 1, image_bytes, file) == image_bytes;
  // The call stands left of && so that it runs even after a failed write; in the next line this
  // also guarantees that the file is closed.
  good = (std::fflush(file) == 0) && good;
  good = (std::fclose(file) == 0) && good;
  good = good &&
         Check_Written_File(temp_name, header, static_cast<long>(BMP_HEADER_SIZE + image_bytes));
  good = good && Replace_File(temp_name, filename);
  // Also covers a failed move, so no temporary file is left for the caller to handle.
  if (!good) {
    Remove_File(temp_name);
  }
  return good;
}
