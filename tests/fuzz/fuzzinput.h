#ifndef FUZZINPUT_H
#define FUZZINPUT_H

// What the fuzz targets share: an input as a file, since the real readers
// take paths.

#include <cstddef>
#include <cstdint>
#include <string>

// A path that reads back exactly data: a memory file of this process, made
// anew for each input (no disk, no other process sees it).
std::string Input_File(const uint8_t* data, size_t size);

#endif
