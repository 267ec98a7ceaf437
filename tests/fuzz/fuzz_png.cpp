// A PNG from History or from anywhere: its chunk walk, its texts without
// decoding, its stored thumbnail, the whole decoder behind the header checks,
// and the scenes its texts describe.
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
  SPngOutline outline;
  if (Parse_Png_Outline(data, size, &outline)) {
    int thumb_width = 0;
    int thumb_height = 0;
    // Only a thumbnail of the size its picture gives, within the chunk limit.
    if (!outline.Thumbnail.empty() &&
        (outline.Thumbnail.size() > MAX_PNG_THUMBNAIL_BYTES || outline.Width > 16384 ||
         outline.Height > 16384 ||
         !Png_Thumbnail_Size(static_cast<int>(outline.Width), static_cast<int>(outline.Height),
                             &thumb_width, &thumb_height))) {
      std::abort();
    }
    SPicture thumb;
    if (Decode_Outline_Thumbnail(outline, PNG_THUMBNAIL_WIDTH, PNG_THUMBNAIL_HEIGHT, &thumb) &&
        (thumb.Width != thumb_width || thumb.Height != thumb_height)) {
      std::abort();
    }
  } else if (walked) {
    std::abort();
  }
  const std::string path = Input_File(data, size);
  SPicture shown;
  std::vector<SPngText> shown_texts;
  bool stored = false;
  if (Read_Png_For_Thumbnail(path.c_str(), 192, 108, static_cast<double>(MAX_PNG_PIXELS), &shown,
                             &shown_texts, &stored) &&
      (!walked ||
       (stored && (shown.Width > PNG_THUMBNAIL_WIDTH || shown.Height > PNG_THUMBNAIL_HEIGHT)))) {
    std::abort();
  }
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
