#ifndef HDRFILE_H
#define HDRFILE_H

// Radiance RGBE (.hdr) files: linear light above 1.0 kept, as 3D programs and
// game engines read it for lighting. Rows run top to bottom, run-length
// encoded per channel where the width allows (8 to 32767).

#include <cstdio>
#include <functional>

// Gives row y (0 at the top) as width x 3 floats, red, green, blue; nullptr
// when it cannot (the write fails).
typedef std::function<const float*(int y)> HDR_ROW_SOURCE;

// The four bytes of one colour: a shared exponent; negative or not-a-number
// light counts as none.
void Encode_Rgbe(float red, float green, float blue, unsigned char* rgbe);

// Writes the header and rows to an open file.
bool Write_Hdr_Stream(std::FILE* file, int width, int height, const HDR_ROW_SOURCE& rows);

// Writes filename through a temporary file beside it moved over it; on false
// the previous file is untouched and no temporary file remains.
bool Write_Hdr_File(const char* filename, int width, int height, const HDR_ROW_SOURCE& rows);

// True when the name ends in ".hdr" in any case.
bool Is_Hdr_File_Name(const char* filename);

#endif
