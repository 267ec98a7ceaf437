#ifndef PNGFILE_H
#define PNGFILE_H

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "picture.h"

// A PNG text chunk (tEXt): keyword and Latin-1 text.
struct SPngText {
  std::string Key;
  std::string Value;
};

// The longest text chunk a picture of ours may carry; a longer one, or a chunk
// whose length runs past the end of its file, makes the file foreign.
const uint32_t MAX_PNG_TEXT_BYTES = 64 * 1024;

// The most pixels a picture read back may have: the largest render of a
// desktop (a span of several monitors).
const uint64_t MAX_PNG_PIXELS = 64u * 1024u * 1024u;

// Writes a 24-bit PNG of the frame read-back's rows (see picture.h) with the
// texts as tEXt chunks, whole or not at all (Write_Whole_File): on false no
// file of that name has changed and no temporary file remains. Paths are UTF-8. The encoder is the
// platform's: the Windows Imaging Component on Windows, libpng elsewhere.
bool Write_Png_File(const char* path, int width, int height, const unsigned char* rows,
                    const std::vector<SPngText>& texts);

// Walks the chunks of the PNG file open at its start by their length fields,
// without reading their data: true when it starts with PNG's signature and a
// 13-byte IHDR, every chunk lies inside the file, no text chunk is longer than
// MAX_PNG_TEXT_BYTES and IEND ends it. width and height receive IHDR's size.
// Reads a few bytes per chunk, whatever the lengths claim.
bool Check_Png_Chunks(FILE* file, uint32_t* width, uint32_t* height);

// The tEXt chunks of a PNG held in memory, without decoding it: the same walk
// and limits as Check_Png_Chunks; false (texts empty) where that refuses.
bool Parse_Png_Texts(const unsigned char* data, size_t size, std::vector<SPngText>* texts,
                     uint32_t* width, uint32_t* height);

// The tEXt chunks and size of a PNG file read with Read_Bounded_File, without
// its pixels.
bool Read_Png_Texts(const char* path, std::vector<SPngText>* texts, uint32_t* width,
                    uint32_t* height);

// Decodes a PNG into picture (any colour type and depth becomes 8-bit blue,
// green, red; alpha is dropped; no scenes) and its text chunks into texts.
// False for a missing, truncated or foreign file, one that Check_Png_Chunks
// refuses, one that is no regular file or larger than MAX_PICTURE_FILE_BYTES,
// or one whose header claims a side above 16384 or more than MAX_PNG_PIXELS.
bool Read_Png_File(const char* path, SPicture* picture, std::vector<SPngText>* texts);

// A picture larger than this box carries a thumbnail of itself fitted into
// it, a PNG in a chunk of its own ("skTN") before its pixels: the largest the
// History window shows (at 200 %). Other readers skip the chunk, and editors
// drop it when they change the picture, since it is not safe to copy.
const int PNG_THUMBNAIL_WIDTH = 384;
const int PNG_THUMBNAIL_HEIGHT = 216;
// The longest thumbnail chunk read: the largest thumbnail fits even stored
// without compression.
const uint32_t MAX_PNG_THUMBNAIL_BYTES = 512 * 1024;

// The size of the thumbnail a picture of width x height carries: the picture
// fitted into the box; false for a picture that fits the box, which has none.
bool Png_Thumbnail_Size(int width, int height, int* thumb_width, int* thumb_height);

// The thumbnail's rows (a picture's layout, see picture.h) from the picture's:
// each pixel the average of those it covers, as Scale_Picture_Down does.
std::vector<unsigned char> Png_Thumbnail_Rows(int width, int height, const unsigned char* rows,
                                              int thumb_width, int thumb_height);

// The whole thumbnail chunk (length, type, data, CRC) around a thumbnail PNG.
std::vector<unsigned char> Png_Thumbnail_Chunk(const std::vector<unsigned char>& thumbnail_png);

// What a PNG says about itself without its pixels being decoded.
struct SPngOutline {
  uint32_t Width = 0;
  uint32_t Height = 0;
  std::vector<SPngText> Texts;
  // The thumbnail's PNG; empty when there is none or its chunk is not sound:
  // after the first IDAT, longer than MAX_PNG_THUMBNAIL_BYTES, a wrong CRC, a
  // size other than Png_Thumbnail_Size's, or chunks that do not end in IEND.
  std::vector<unsigned char> Thumbnail;
};

// The outline of a PNG in memory or in a file open at any place: the walk and
// limits of Check_Png_Chunks, the tEXt chunks as Parse_Png_Texts reads them.
// False where the walk refuses the file.
bool Parse_Png_Outline(const unsigned char* data, size_t size, SPngOutline* outline);
bool Read_Png_Outline(FILE* file, SPngOutline* outline);

// Decodes an outline's thumbnail PNG into picture (no scenes); false unless it
// decodes whole at width x height. The platform's decoder.
bool Decode_Png_Thumbnail(const std::vector<unsigned char>& png, int width, int height,
                          SPicture* picture);

// The outline's thumbnail decoded into picture where it is at least as large as
// the picture shown in a box of box_width x box_height; false otherwise.
bool Decode_Outline_Thumbnail(const SPngOutline& outline, int box_width, int box_height,
                              SPicture* picture);

// What both platforms' Read_Png_For_Thumbnail do with a file's outline (walked
// false when its walk refused it): the size checked, the thumbnail decoded where
// it serves, else decode_whole called to decode the whole picture into picture
// and texts.
bool Picture_For_Thumbnail(bool walked, const SPngOutline& outline, int box_width, int box_height,
                           double max_pixels, SPicture* picture, std::vector<SPngText>* texts,
                           bool* from_thumbnail, const std::function<bool()>& decode_whole);

// A picture to be shown at most box_width x box_height, the file's header and
// chunks checked first (at most max_pixels pixels, no side above 16384): its
// thumbnail where the thumbnail is at least the size it is shown at, else the
// whole picture decoded. texts receives the file's texts. from_thumbnail, when
// given, says which. False for a damaged, huge or foreign file.
bool Read_Png_For_Thumbnail(const char* path, int box_width, int box_height, double max_pixels,
                            SPicture* picture, std::vector<SPngText>* texts,
                            bool* from_thumbnail = NULL);

// The value of the first text chunk named key, or null.
const std::string* Find_Png_Text(const std::vector<SPngText>& texts, const char* key);

#ifdef _WIN32
bool Write_Png_File(const wchar_t* path, int width, int height, const unsigned char* rows,
                    const std::vector<SPngText>& texts);
// Any picture that the Windows Imaging Component decodes (PNG, BMP, ...); a
// PNG must pass Check_Png_Chunks, and texts come only from PNG files.
bool Read_Picture_File(const wchar_t* path, SPicture* picture, std::vector<SPngText>* texts);
// The size of a PNG file that passes Check_Png_Chunks; false for any other.
bool Read_Png_Size(const wchar_t* path, int* width, int* height);
bool Read_Png_For_Thumbnail(const wchar_t* path, int box_width, int box_height, double max_pixels,
                            SPicture* picture, std::vector<SPngText>* texts,
                            bool* from_thumbnail = NULL);
#endif

#endif
