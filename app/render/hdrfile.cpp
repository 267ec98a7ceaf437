/*
 * Turns rows of float RGB into a Radiance picture whose pixels share one exponent.
 * Write_Hdr_Stream writes the text header, then fetches a row at a time from the row source and
 * passes it to Write_Row, which converts it with Encode_Rgbe and, where the width allows,
 * compresses it channel by channel with Encode_Channel. A null row or a short write ends the work
 * with false.
 */
#include "hdrfile.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "qlassert.h"
#include "wholefile.h"

namespace {

// A count byte up to 128 announces literals and a larger one a run, so 127 is the longest run that
// fits: 128 + 127 = 255.
const int MIN_RUN = 4;
const int MAX_RUN = 127;
const int MAX_DUMP = 128;

// One channel of a row as runs (128 + n, value) and literal spans (n, values).
void Encode_Channel(const unsigned char* data, int count, std::vector<unsigned char>* out)
{
  int current = 0;
  while (current < count) {
    // The next run of at least MIN_RUN equal bytes, or the row's end.
    int run_start = current;
    int run_length = 0;
    int previous_length = 0;
    // Steps from run to run until one is long enough. If none is, run_start ends at count with
    // run_length 1, and no run is written after the literals.
    while (run_length < MIN_RUN && run_start < count) {
      run_start += run_length;
      previous_length = run_length;
      run_length = 1;
      while (run_start + run_length < count && run_length < MAX_RUN &&
             data[run_start] == data[run_start + run_length]) {
        run_length++;
      }
    }
    // A short run just before it is worth a run of its own.
    if (previous_length > 1 && previous_length == run_start - current) {
      out->push_back(static_cast<unsigned char>(128 + previous_length));
      out->push_back(data[current]);
      current = run_start;
    }
    while (current < run_start) {
      int literal = run_start - current;
      if (literal > MAX_DUMP) {
        literal = MAX_DUMP;
      }
      out->push_back(static_cast<unsigned char>(literal));
      out->insert(out->end(), data + current, data + current + literal);
      current += literal;
    }
    if (run_length >= MIN_RUN) {
      out->push_back(static_cast<unsigned char>(128 + run_length));
      out->push_back(data[run_start]);
      current += run_length;
    }
  }
}

bool Write_Row(std::FILE* file, const float* row, int width, std::vector<unsigned char>* rgbe,
               std::vector<unsigned char>* encoded)
{
  rgbe->resize(static_cast<size_t>(width) * 4);
  for (int x = 0; x < width; x++) {
    Encode_Rgbe(row[3 * x], row[3 * x + 1], row[3 * x + 2], rgbe->data() + 4 * x);
  }
  // The run-length form is defined only for these widths; other rows go out as plain four-byte
  // pixels.
  if (width < 8 || width > 32767) {
    return std::fwrite(rgbe->data(), 1, rgbe->size(), file) == rgbe->size();
  }
  encoded->clear();
  // Two bytes of 2 and the width, high byte first, mark a compressed row: width 1000 gives 2 2 3
  // 232.
  encoded->push_back(2);
  encoded->push_back(2);
  encoded->push_back(static_cast<unsigned char>(width >> 8));
  encoded->push_back(static_cast<unsigned char>(width & 0xFF));
  std::vector<unsigned char> channel(static_cast<size_t>(width));
  for (int c = 0; c < 4; c++) {
    for (int x = 0; x < width; x++) {
      channel[static_cast<size_t>(x)] = (*rgbe)[static_cast<size_t>(4 * x + c)];
    }
    Encode_Channel(channel.data(), width, encoded);
  }
  return std::fwrite(encoded->data(), 1, encoded->size(), file) == encoded->size();
}

}  // namespace

void Encode_Rgbe(float red, float green, float blue, unsigned char* rgbe)
{
  // Written as comparisons so that not-a-number light becomes none.
  const float r = red > 0.0f ? red : 0.0f;
  const float g = green > 0.0f ? green : 0.0f;
  const float b = blue > 0.0f ? blue : 0.0f;
  float largest = r > g ? r : g;
  largest = largest > b ? largest : b;
  // Also keeps zero from the division below, where 0 / 0 would give not-a-number.
  if (!(largest >= 1e-32f)) {
    std::memset(rgbe, 0, 4);
    return;
  }
  // Keeps the exponent at 127 or less, so that adding 128 still fits a byte; infinite light is
  // capped here too.
  if (largest > 1e38f) {
    largest = 1e38f;
  }
  int exponent = 0;
  const float mantissa = std::frexp(largest, &exponent);
  // For (1, 0.5, 0.25) frexp gives 0.5 and exponent 1, so the scale is 128 and the bytes are 128,
  // 64, 32 and 129.
  const float scale = mantissa * 256.0f / largest;
  const float values[3] = {r, g, b};
  for (int c = 0; c < 3; c++) {
    const float v = values[c] * scale;
    // A channel above the cap scales past 255, and converting such a float to a byte would be
    // undefined.
    rgbe[c] = static_cast<unsigned char>(v >= 255.0f ? 255.0f : v);
  }
  rgbe[3] = static_cast<unsigned char>(exponent + 128);
}

bool Write_Hdr_Stream(std::FILE* file, int width, int height, const HDR_ROW_SOURCE& rows)
{
  QL_ASSERT(file != nullptr);
  QL_ASSERT(width > 0 && height > 0);
  char header[160];
  const int length = std::snprintf(header, sizeof(header),
                                   "#?RADIANCE\nSOFTWARE=Skyloom\nFORMAT=32-bit_rle_rgbe\n\n"
                                   "-Y %d +X %d\n",
                                   height, width);
  // snprintf returns the length it needed, so a value of the buffer's size or more means a
  // truncated header.
  if (length <= 0 || length >= static_cast<int>(sizeof(header)) ||
      std::fwrite(header, 1, static_cast<size_t>(length), file) != static_cast<size_t>(length)) {
    return false;
  }
  // Both buffers are kept across rows to reuse their memory.
  std::vector<unsigned char> rgbe;
  std::vector<unsigned char> encoded;
  for (int y = 0; y < height; y++) {
    const float* row = rows(y);
    if (row == nullptr || !Write_Row(file, row, width, &rgbe, &encoded)) {
      return false;
    }
  }
  return true;
}

bool Write_Hdr_File(const char* filename, int width, int height, const HDR_ROW_SOURCE& rows)
{
  QL_ASSERT(filename != nullptr);
  return Write_Whole_File(
      filename, [&](std::FILE* file) { return Write_Hdr_Stream(file, width, height, rows); });
}

bool Is_Hdr_File_Name(const char* filename)
{
  QL_ASSERT(filename != nullptr);
  const size_t length = std::strlen(filename);
  // A shorter name would put the ending before the start of the string; the bare name .hdr passes.
  if (length < 4) {
    return false;
  }
  const char* ending = filename + length - 4;
  return ending[0] == '.' && (ending[1] == 'h' || ending[1] == 'H') &&
         (ending[2] == 'd' || ending[2] == 'D') && (ending[3] == 'r' || ending[3] == 'R');
}
