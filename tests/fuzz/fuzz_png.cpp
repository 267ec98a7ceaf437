// A PNG from History or from anywhere: its chunk walk, its texts without
// decoding, the whole decoder behind the header checks, and the scenes its
// texts describe.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzzinput.h"
#include "picture.h"
#include "picturetexts.h"
#include "pngfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  std::vector<SPngText> texts;
  uint32_t width = 0;
  uint32_t height = 0;
  const bool walked = Parse_Png_Texts(data, size, &texts, &width, &height);
  for (const SPngText& text : texts) {
    if (text.Value.size() > MAX_PNG_TEXT_BYTES) {
      std::abort();
    }
  }
  if (walked) {
    SPicture from_texts;
    from_texts.Width = static_cast<int>(width > 16384 ? 16384 : width);
    from_texts.Height = static_cast<int>(height > 16384 ? 16384 : height);
    Scenes_From_Texts(texts, &from_texts);
  }
  const std::string path = Input_File(data, size);
  SPicture picture;
  std::vector<SPngText> decoded_texts;
  if (Read_Png_File(path.c_str(), &picture, &decoded_texts)) {
    // Only what the header checks let through is ever decoded.
    if (!walked || static_cast<uint64_t>(picture.Width) * picture.Height > MAX_PNG_PIXELS) {
      std::abort();
    }
  }
  return 0;
}
