#ifndef GRAYPNG_H
#define GRAYPNG_H

// Writes width x height bytes, row after row, as an 8-bit grayscale PNG
// (uncompressed deflate blocks: no library needed). False when writing fails.
bool Write_Gray_Png(const char* path, const unsigned char* pixels, int width, int height);

#endif
