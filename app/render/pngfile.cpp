#include "pngfile.h"

#include <cstddef>
#include <cstring>

#include "wholefile.h"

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

bool Parse_Png_Texts(const unsigned char* data, size_t size, std::vector<SPngText>* texts,
                     uint32_t* width, uint32_t* height)
{
  static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  texts->clear();
  if (size < 8 + 8 + 13 + 4 || std::memcmp(data, SIGNATURE, 8) != 0 || Be32(data + 8) != 13 ||
      std::memcmp(data + 12, "IHDR", 4) != 0) {
    return false;
  }
  *width = Be32(data + 16);
  *height = Be32(data + 20);
  size_t at = 8 + 8 + 13 + 4;
  while (size - at >= 12) {
    const uint32_t length = Be32(data + at);
    const unsigned char* kind = data + at + 4;
    if (length > size - at - 12 || (Is_Text_Chunk(kind) && length > MAX_PNG_TEXT_BYTES)) {
      break;
    }
    if (std::memcmp(kind, "IEND", 4) == 0) {
      return true;
    }
    if (std::memcmp(kind, "tEXt", 4) == 0) {
      // keyword NUL text; a chunk without the NUL or an empty keyword is no text.
      const char* chunk = reinterpret_cast<const char*>(data + at + 8);
      const void* nul = std::memchr(chunk, '\0', length);
      if (nul != NULL && nul != chunk) {
        const size_t key_length = static_cast<size_t>(static_cast<const char*>(nul) - chunk);
        texts->push_back({std::string(chunk, key_length),
                          std::string(chunk + key_length + 1, length - key_length - 1)});
      }
    }
    at += 12 + static_cast<size_t>(length);
  }
  texts->clear();
  return false;
}

bool Read_Png_Texts(const char* path, std::vector<SPngText>* texts, uint32_t* width,
                    uint32_t* height)
{
  std::string bytes;
  texts->clear();
  return Read_Bounded_File(path, MAX_PICTURE_FILE_BYTES, &bytes) == READ_DONE &&
         Parse_Png_Texts(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), texts,
                         width, height);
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
