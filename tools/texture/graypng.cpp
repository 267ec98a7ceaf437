/*
 * Builds a whole PNG file in memory and writes it in one call. The pixel rows become one byte
 * stream, the stream is wrapped as zlib data in stored blocks, and each chunk gets its length and
 * checksum before Write_Whole_File puts the result on disk. PNG numbers are big-endian, while the
 * lengths inside the stored blocks are little-endian.
 */
#include "graypng.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "wholefile.h"

namespace {

// Works bit by bit without a table. The inversion on entry and exit lets an earlier result be
// passed as crc to continue over more data.
uint32_t Crc32(const unsigned char* data, size_t length, uint32_t crc = 0)
{
  crc = ~crc;
  for (size_t i = 0; i < length; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) {
      // The subtraction gives all ones when the low bit is set and zero otherwise, so the
      // polynomial is applied without a branch.
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

void Put_Be32(std::vector<unsigned char>& out, uint32_t value)
{
  out.push_back(static_cast<unsigned char>(value >> 24));
  out.push_back(static_cast<unsigned char>(value >> 16));
  out.push_back(static_cast<unsigned char>(value >> 8));
  out.push_back(static_cast<unsigned char>(value));
}

void Put_Chunk(std::vector<unsigned char>& out, const char* type,
               const std::vector<unsigned char>& body)
{
  // The length counts the body alone, whereas the checksum covers the type and the body but not
  // the length.
  Put_Be32(out, static_cast<uint32_t>(body.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  Put_Be32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

bool Write_Gray_Png(const char* path, const unsigned char* pixels, int width, int height)
{
  // Each row starts with filter type 0.
  std::vector<unsigned char> raw;
  raw.reserve(static_cast<size_t>(width + 1) * height);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), pixels + static_cast<size_t>(y) * width,
               pixels + static_cast<size_t>(y + 1) * width);
  }

  std::vector<unsigned char> zlib = {0x78, 0x01};
  // Adler-32 over the unpacked rows. Both sums stay below 65521, so each fits its half of the
  // 32-bit value.
  uint32_t a = 1;
  uint32_t b = 0;
  for (unsigned char byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block holds at most 65535 bytes, its length being 16 bits: 70000 bytes become a block
  // of 65535 with flag 0 and one of 4465 with flag 1. The test for offset 0 still emits a final
  // block when there are no rows.
  for (size_t offset = 0; offset < raw.size() || offset == 0;) {
    const size_t length = raw.size() - offset < 65535 ? raw.size() - offset : 65535;
    const bool last = offset + length == raw.size();
    zlib.push_back(last ? 1 : 0);
    zlib.push_back(static_cast<unsigned char>(length));
    zlib.push_back(static_cast<unsigned char>(length >> 8));
    // The length is repeated with its bits inverted, as the stored block format demands.
    zlib.push_back(static_cast<unsigned char>(~length));
    zlib.push_back(static_cast<unsigned char>(~length >> 8));
    zlib.insert(zlib.end(), raw.begin() + offset, raw.begin() + offset + length);
    offset += length;
    if (last) {
      break;
    }
  }
  Put_Be32(zlib, (b << 16) | a);

  std::vector<unsigned char> header;
  Put_Be32(header, static_cast<uint32_t>(width));
  Put_Be32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 0, 0, 0, 0});  // 8 bits, grayscale, no interlace

  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Put_Chunk(file, "IHDR", header);
  Put_Chunk(file, "IDAT", zlib);
  Put_Chunk(file, "IEND", {});

  return Write_Whole_File(path, file.data(), file.size());
}
