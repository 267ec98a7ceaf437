#ifndef BMPFILE_H
#define BMPFILE_H

const int BMP_HEADER_SIZE = 54;

// Writes a 24-bit bottom-up BMP from height rows of Row_Stride(width) bytes
// (blue, green, red), whole or not at all (Write_Whole_File): on false the
// previous file is untouched and errno says why.
bool Write_Bmp_File(const char* filename, int width, int height, const unsigned char* buffer);

// The 54 header bytes of such a file.
void Fill_Bmp_Header(unsigned char* header, int width, int height);

#endif
