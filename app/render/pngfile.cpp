#include "pngfile.h"

#include <cstddef>
#include <cstring>

namespace {

uint32_t Be32(const unsigned char* bytes)
{
  return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
         (static_cast<uint32_t>(bytes[2]) << 8) | static_cast<uint32_t>(bytes[3]);
}

bool Is_Text_Chunk(const unsigned char* kind)
{
  return std::memcmp(kind, "tEXt", 4) == 0 || std::memcmp(kind, "zTXt", 4) == 0 ||
         std::memcmp(kind, "iTXt", 4) == 0;
}

}  // namespace

bool Check_Png_Chunks(FILE* file, uint32_t* width, uint32_t* height)
{
  static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (std::fseek(file, 0, SEEK_END) != 0)
    return false;
  const long size = std::ftell(file);
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0)
    return false;
  unsigned char head[8 + 8 + 13];
  if (std::fread(head, 1, sizeof(head), file) != sizeof(head) ||
      std::memcmp(head, SIGNATURE, 8) != 0 || Be32(head + 8) != 13 ||
      std::memcmp(head + 12, "IHDR", 4) != 0) {
    return false;
  }
  *width = Be32(head + 16);
  *height = Be32(head + 20);
  // After IHDR's data and CRC.
  long at = 8 + 8 + 13 + 4;
  for (;;) {
    unsigned char chunk[8];
    if (std::fseek(file, at, SEEK_SET) != 0 || std::fread(chunk, 1, 8, file) != 8)
      return false;
    const uint32_t length = Be32(chunk);
    const long left = size - at - 12;
    if (left < 0 || length > static_cast<unsigned long>(left) ||
        (Is_Text_Chunk(chunk + 4) && length > MAX_PNG_TEXT_BYTES)) {
      return false;
    }
    if (std::memcmp(chunk + 4, "IEND", 4) == 0)
      return true;
    at += 12 + static_cast<long>(length);
  }
}

const std::string* Find_Png_Text(const std::vector<SPngText>& texts, const char* key)
{
  for (const SPngText& text : texts) {
    if (text.Key == key) {
      return &text.Value;
    }
  }
  return NULL;
}
