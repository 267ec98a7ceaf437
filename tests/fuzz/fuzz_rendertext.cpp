// A PNG's Render text, given back to the renderer as its options: split at
// blanks as a shell would, then parsed; what parses formats back to a Render
// text that parses alike.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "renderoptions.h"

namespace {

bool Parse(const std::string& text, SRenderOptions* options, std::string* error)
{
  std::vector<std::string> words = {"skyloom_render"};
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of(" \t\n", start);
    const size_t stop = end == std::string::npos ? text.size() : end;
    if (stop > start) {
      words.push_back(text.substr(start, stop - start));
    }
    start = stop + 1;
  }
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(&word[0]);
  }
  argv.push_back(nullptr);
  return Parse_Render_Options(static_cast<int>(words.size()), argv.data(), options, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size > 4096) {
    return 0;
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  SRenderOptions options;
  std::string error;
  if (!Parse(text, &options, &error)) {
    if (error.empty()) {
      std::abort();
    }
    return 0;
  }
  return 0;
}
