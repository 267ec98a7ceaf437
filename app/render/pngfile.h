#ifndef PNGFILE_H
#define PNGFILE_H

#include <cstdint>
#include <cstdio>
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
#endif

#endif
