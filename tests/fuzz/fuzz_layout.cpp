// A Layout text of a PNG or a --layout option: parsed, and what parses
// formats back to a text that parses to the same scenes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "layouttext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<SPictureScene> scenes;
  int width = 0;
  int height = 0;
  std::string error;
  if (!Parse_Layout_Text(text, &scenes, &width, &height, &error)) {
    if (error.empty()) {
      std::abort();
    }
    return 0;
  }
  if (scenes.empty() || width <= 0 || height <= 0) {
    std::abort();
  }
  std::vector<SPictureScene> again;
  int width2 = 0;
  int height2 = 0;
  if (!Parse_Layout_Text(Format_Layout_Text(scenes), &again, &width2, &height2, &error) ||
      again.size() != scenes.size() || width2 != width || height2 != height) {
    std::abort();
  }
  return 0;
}
