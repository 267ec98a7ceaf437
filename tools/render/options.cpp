#include "options.h"

std::string Picture_File_Name(const std::string& out, long count, unsigned int seed)
{
  if (count == 1) {
    return out;
  }
  const size_t part = out.find_last_of("/\\");
  const size_t start = part == std::string::npos ? 0 : part + 1;
  size_t dot = out.find_last_of('.');
  // A dot that starts the last part, or sits in a folder name, begins no extension.
  if (dot == std::string::npos || dot <= start) {
    dot = out.size();
  }
  return out.substr(0, dot) + "-" + std::to_string(seed) + out.substr(dot);
}
