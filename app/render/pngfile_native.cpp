/*
 * Writes and reads PNG pictures through libpng, converting between PNG's top-down rows and the
 * picture's bottom-up rows of blue, green and red. Each encoding or decoding is one libpng session
 * over a FILE or over memory; an error in libpng jumps back to that session's setjmp, which frees
 * the structs and returns false. Writing encodes the thumbnail into memory first and passes it to
 * the main session as a chunk. Reading a file loads its bytes within a limit and checks its chunks
 * and header size before any pixel is decoded.
 */
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framedriver.h"
#include "pngfile.h"
#include "qlassert.h"
#include "wholefile.h"

namespace {

// The renderer's own limit; a larger foreign file is refused before decoding.
const png_uint_32 MAX_SIDE = 16384;

// libpng requires that an error handler does not return. The jump makes setjmp in Encode or Decode
// return 1, so the failure branch there runs; the message is dropped.
void Png_Error(png_structp png, png_const_charp)
{
  png_longjmp(png, 1);
}

void Png_Warning(png_structp, png_const_charp) {}

void Write_To_Memory(png_structp png, png_bytep data, png_size_t size)
{
  std::vector<unsigned char>* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// Must be given even though memory needs no flush: with a null function libpng falls back to its
// own, which takes the io pointer for a FILE.
void Flush_Nothing(png_structp) {}

// Only plain data lives in this frame, so the jump back on a libpng error
// skips no destructor. Into file, or into memory when file is null; the
// thumbnail's PNG, when given, as its chunk before the pixels.
bool Encode(FILE* file, std::vector<unsigned char>* memory, int width, int height,
            const unsigned char* rows, png_text* texts, int text_count,
            const std::vector<unsigned char>* thumbnail)
{
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, Png_Error, Png_Warning);
  if (png == NULL) {
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // The jump target has to be set before the first call that can fail on this struct. A null info
  // skips setjmp and shares the same cleanup.
  if (info == NULL || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  if (file != NULL) {
    png_init_io(png, file);
  } else {
    png_set_write_fn(png, memory, Write_To_Memory, Flush_Nothing);
  }
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (text_count > 0) {
    png_set_text(png, info, texts, text_count);
  }
  png_write_info(png, info);
  // The texts went out with png_write_info and the first IDAT comes with the rows, so a chunk
  // written here lands before the pixels. libpng adds the length and the CRC itself.
  if (thumbnail != NULL && !thumbnail->empty()) {
    static const png_byte KIND[5] = {'s', 'k', 'T', 'N', '\0'};
    png_write_chunk(png, KIND, thumbnail->data(), thumbnail->size());
  }
  // The rows hold blue first while PNG stores red first; this has to be set before the first row
  // is written.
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

// A read position over bytes that it does not own. At never exceeds Size, which the subtraction in
// Read_From_Memory relies on.
struct SMemoryRead {
  const unsigned char* Data;
  size_t Size;
  size_t At;
};

void Read_From_Memory(png_structp png, png_bytep data, png_size_t size)
{
  SMemoryRead* in = static_cast<SMemoryRead*>(png_get_io_ptr(png));
  // Compares with what is left rather than adding to At, so a huge size cannot overflow. With Size
  // 100 and At 96, a request for 8 exceeds the 4 left, and png_error jumps out before the copy.
  if (size > in->Size - in->At) {
    png_error(png, "past the end");
  }
  std::memcpy(data, in->Data + in->At, size);
  in->At += size;
}

// Reads from file, or from memory when file is null. picture and out_texts are assigned after
// png_read_png has succeeded, so a libpng error while reading leaves them as they were.
bool Decode(FILE* file, SMemoryRead* memory, png_uint_32 max_side, SPicture* picture,
            std::vector<SPngText>* out_texts)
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
  // Makes libpng raise an error at the header when either side is larger, before it allocates
  // rows.
  png_set_user_limits(png, max_side, max_side);
  // Check_Png_Chunks has bounded the text chunks already; this bounds what
  // libpng may allocate for any one chunk besides.
  png_set_chunk_malloc_max(png, 4 * MAX_PNG_TEXT_BYTES);
  if (file != NULL) {
    png_init_io(png, file);
  } else {
    png_set_read_fn(png, memory, Read_From_Memory);
  }
  // Together these transforms turn palette, grey, 16-bit and alpha images into three bytes per
  // pixel, blue first. The copy below depends on exactly width * 3 bytes in each row.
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
  // Zeroed because the copy fills width * 3 bytes of each row; whatever the stride has beyond that
  // stays zero.
  picture->Rows.assign(stride * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; y++) {
    const png_bytep source = row_pointers[y];
    // Turns the image over: with height 3, PNG row 0 goes to stored row 2 and row 2 to row 0.
    unsigned char* target = &picture->Rows[stride * static_cast<size_t>(height - 1 - y)];
    for (size_t i = 0; i < static_cast<size_t>(width) * 3; i++) {
      target[i] = source[i];
    }
  }
  // The text array, like the row pointers, belongs to info, so its strings are copied before the
  // structs are destroyed.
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
  // The entries point into the strings of texts and do not own them, so texts must stay unchanged
  // until Encode has run.
  std::vector<png_text> chunks(texts.size());
  for (size_t i = 0; i < texts.size(); i++) {
    chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
    chunks[i].key = const_cast<char*>(texts[i].Key.c_str());
    chunks[i].text = const_cast<char*>(texts[i].Value.c_str());
    chunks[i].text_length = texts[i].Value.size();
  }
  // The thumbnail from the same rows that are written, encoded the same way.
  std::vector<unsigned char> thumbnail;
  int thumb_width = 0;
  int thumb_height = 0;
  // Done before the file is touched: a thumbnail that fails to encode fails the whole write. For a
  // picture that fits the box, thumbnail stays empty and Encode leaves the chunk out.
  if (Png_Thumbnail_Size(width, height, &thumb_width, &thumb_height)) {
    const std::vector<unsigned char> thumb_rows =
        Png_Thumbnail_Rows(width, height, rows, thumb_width, thumb_height);
    if (!Encode(NULL, &thumbnail, thumb_width, thumb_height, thumb_rows.data(), NULL, 0, NULL)) {
      return false;
    }
  }
  return Write_Whole_File(path, [&](std::FILE* file) {
    return Encode(file, NULL, width, height, rows, chunks.empty() ? NULL : &chunks[0],
                  static_cast<int>(chunks.size()), &thumbnail);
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
  // The stream reads straight from bytes, which therefore has to outlive it. The emptiness test
  // above also keeps &bytes[0] valid.
  FILE* file = fmemopen(&bytes[0], bytes.size(), "rb");
  if (file == NULL) {
    return false;
  }
  // The product is taken in 64 bits. 16384 x 4096 is exactly MAX_PNG_PIXELS and passes; 16384 x
  // 4097 does not. The chunk walk moves the stream, so it is rewound before Decode.
  uint32_t width = 0;
  uint32_t height = 0;
  // The header's size before any pixel is allocated: a small file may claim a
  // huge picture.
  const bool good = Check_Png_Chunks(file, &width, &height) && width <= MAX_SIDE &&
                    height <= MAX_SIDE && static_cast<uint64_t>(width) * height <= MAX_PNG_PIXELS &&
                    std::fseek(file, 0, SEEK_SET) == 0 &&
                    Decode(file, NULL, MAX_SIDE, picture, texts);
  std::fclose(file);
  return good;
}

bool Decode_Png_Thumbnail(const std::vector<unsigned char>& png, int width, int height,
                          SPicture* picture)
{
  QL_ASSERT(picture != NULL);
  SMemoryRead memory = {png.data(), png.size(), 0};
  std::vector<SPngText> texts;
  SPicture thumb;
  // The longer side bounds both dimensions, 384 for a 384 x 216 thumbnail, and the exact size is
  // compared afterwards. Decoding into a local keeps picture unchanged on failure.
  if (png.empty() ||
      !Decode(NULL, &memory, static_cast<png_uint_32>(std::max(width, height)), &thumb, &texts) ||
      thumb.Width != width || thumb.Height != height) {
    return false;
  }
  *picture = std::move(thumb);
  return true;
}

bool Read_Png_For_Thumbnail(const char* path, int box_width, int box_height, double max_pixels,
                            SPicture* picture, std::vector<SPngText>* texts, bool* from_thumbnail)
{
  QL_ASSERT(path != NULL);
  QL_ASSERT(picture != NULL && texts != NULL);
  std::string bytes;
  SPngOutline outline;
  const bool walked = Read_Bounded_File(path, MAX_PICTURE_FILE_BYTES, &bytes) == READ_DONE &&
                      Parse_Png_Outline(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        bytes.size(), &outline);
  // The fallback reads the file again from path and applies the limits of Read_Png_File itself;
  // the bytes held here serve the outline alone.
  return Picture_For_Thumbnail(walked, outline, box_width, box_height, max_pixels, picture, texts,
                               from_thumbnail, [&] { return Read_Png_File(path, picture, texts); });
}
