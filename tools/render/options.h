#ifndef RENDER_OPTIONS_H
#define RENDER_OPTIONS_H

#include <string>

// The options themselves, their parser and usage text.
#include "renderoptions.h"

// Exit codes, listed in the usage text.
#include "exitcodes.h"

// The file name of the picture with the given seed: out itself for a single
// picture, else out with "-<seed>" before the extension of its last part.
std::string Picture_File_Name(const std::string& out, long count, unsigned int seed);

#endif
