#ifndef PICTUREFILES_H
#define PICTUREFILES_H

// Reads a PNG (any colour type) or an uncompressed 24- or 32-bit BMP into a
// sky picture: red, green, blue bytes, rows top first. False, with why, for
// anything else.

#include <string>

#include "skymeasures.h"

bool Read_Sky_Picture(const char* path, SSkyPicture* picture, std::string* why);

#endif
