// A language file's bytes: the choice of its encoding, and the lookup of a
// key in its decoded text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "languagefile.h"

namespace {

bool Any_Available(unsigned code_page)
{
  return code_page == 1252 || code_page == 1250 || code_page == 932 || code_page == 65001;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const char* bytes = reinterpret_cast<const char*>(data);
  Declared_Code_Page(bytes, size);
  Is_Utf8_Beyond_Ascii(bytes, size);
  const SLanguageFileEncoding encoding =
      Language_File_Encoding(bytes, size, "english", Any_Available);
  if (encoding.Skip > size) {
    std::abort();
  }
  // The bytes as UTF-16 units, as a decoded file would be.
  std::u16string text;
  for (size_t i = encoding.Skip; i + 1 < size; i += 2) {
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  std::u16string found;
  if (Find_Language_Text(text, "T_LANGUAGE", &found)) {
    Cut_Text(&found, 63);
    if (found.size() > 63) {
      std::abort();
    }
  }
  return 0;
}
