/*
 * Scans the texts in order; the returned pointer points into them.
 */
#include "pngfile.h"

#include <cstddef>

const std::string* Find_Png_Text(const std::vector<SPngText>& texts, const char* key)
{
  for (const SPngText& text : texts) {
    if (text.Key == key) {
      return &text.Value;
    }
  }
  return NULL;
}
