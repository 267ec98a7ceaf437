#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framedriver.h"
#include "pngfile.h"
#include "qlassert.h"
#include "wholefile.h"

namespace {

// The renderer's own limit; a larger foreign file is refused before decoding.
const png_uint_32 MAX_SIDE = 16384;

void Png_Error(png_structp png, png_const_charp)
{
  png_longjmp(png, 1);
}

void Png_Warning(png_structp, png_const_charp) {}

// Only plain data lives in this frame, so the jump back on a libpng error
// skips no destructor.
bool Encode(FILE* file, int width, int height, const unsigned char* rows, png_text* texts,
            int text_count)
{
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, Png_Error, Png_Warning);
  if (png == NULL) {
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == NULL || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (text_count > 0) {
    png_set_text(png, info, texts, text_count);
  }
  png_write_info(png, info);
  png_set_bgr(png);
  const size_t stride = static_cast<size_t>(Row_Stride(width));
  // The rows are stored bottom-up; PNG runs top-down.
  for (int y = height - 1; y >= 0; y--) {
    png_write_row(png, rows + stride * static_cast<size_t>(y));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool Decode(FILE* file, SPicture* picture, std::vector<SPngText>* out_texts)
{
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, Png_Error, Png_Warning);
  if (png == NULL) {
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == NULL || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, NULL);
    return false;
  }
  png_set_user_limits(png, MAX_SIDE, MAX_SIDE);
  // Check_Png_Chunks has bounded the text chunks already; this bounds what
  // libpng may allocate for any one chunk besides.
  png_set_chunk_malloc_max(png, 4 * MAX_PNG_TEXT_BYTES);
  png_init_io(png, file);
  png_read_png(png, info,
               PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_STRIP_ALPHA | PNG_TRANSFORM_PACKING |
                   PNG_TRANSFORM_EXPAND | PNG_TRANSFORM_GRAY_TO_RGB | PNG_TRANSFORM_BGR,
               NULL);
  const int width = static_cast<int>(png_get_image_width(png, info));
  const int height = static_cast<int>(png_get_image_height(png, info));
  png_bytepp row_pointers = png_get_rows(png, info);
  const size_t stride = static_cast<size_t>(Row_Stride(width));
  *picture = SPicture();
  picture->Width = width;
  picture->Height = height;
  picture->Rows.assign(stride * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; y++) {
    const png_bytep source = row_pointers[y];
    unsigned char* target = &picture->Rows[stride * static_cast<size_t>(height - 1 - y)];
    for (size_t i = 0; i < static_cast<size_t>(width) * 3; i++) {
      target[i] = source[i];
    }
  }
  png_textp texts = NULL;
  const int text_count = png_get_text(png, info, &texts, NULL);
  out_texts->clear();
  for (int i = 0; i < text_count; i++) {
    out_texts->push_back({texts[i].key, std::string(texts[i].text != NULL ? texts[i].text : "")});
  }
  png_destroy_read_struct(&png, &info, NULL);
  return true;
}

}  // namespace

bool Write_Png_File(const char* path, int width, int height, const unsigned char* rows,
                    const std::vector<SPngText>& texts)
{
  QL_ASSERT(path != NULL);
  QL_ASSERT(width > 0 && height > 0);
  QL_ASSERT(rows != NULL);
  std::vector<png_text> chunks(texts.size());
  for (size_t i = 0; i < texts.size(); i++) {
    chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
    chunks[i].key = const_cast<char*>(texts[i].Key.c_str());
    chunks[i].text = const_cast<char*>(texts[i].Value.c_str());
    chunks[i].text_length = texts[i].Value.size();
  }
  return Write_Whole_File(path, [&](std::FILE* file) {
    return Encode(file, width, height, rows, chunks.empty() ? NULL : &chunks[0],
                  static_cast<int>(chunks.size()));
  });
}

bool Read_Png_File(const char* path, SPicture* picture, std::vector<SPngText>* texts)
{
  QL_ASSERT(path != NULL);
  QL_ASSERT(picture != NULL && texts != NULL);
  // Read whole within a limit first: no FIFO, device or endless file reaches
  // the decoder.
  std::string bytes;
  if (Read_Bounded_File(path, MAX_PICTURE_FILE_BYTES, &bytes) != READ_DONE || bytes.empty()) {
    return false;
  }
  FILE* file = fmemopen(&bytes[0], bytes.size(), "rb");
  if (file == NULL) {
    return false;
  }
  uint32_t width = 0;
  uint32_t height = 0;
  // The header's size before any pixel is allocated: a small file may claim a
  // huge picture.
  const bool good = Check_Png_Chunks(file, &width, &height) && width <= MAX_SIDE &&
                    height <= MAX_SIDE && static_cast<uint64_t>(width) * height <= MAX_PNG_PIXELS &&
                    std::fseek(file, 0, SEEK_SET) == 0 && Decode(file, picture, texts);
  std::fclose(file);
  return good;
}
