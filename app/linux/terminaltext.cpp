/*
 * Decodes UTF-8 one character at a time, for an escaper that makes text printable on a terminal
 * and for a check of a whole string. Both advance by the decoded length. A length of 0 means
 * ill-formed: the escaper then steps over one byte, while the check ends with false.
 */
#include "terminaltext.h"

#include <cstdio>

namespace {

// The length of the well-formed UTF-8 character at text[i] and its code
// point, or 0 for a byte that starts none.
size_t Utf8_Character(const std::string& text, size_t i, unsigned long* code)
{
  const unsigned char c = static_cast<unsigned char>(text[i]);
  const size_t length = c < 0x80             ? 1
                        : (c & 0xE0) == 0xC0 ? 2
                        : (c & 0xF0) == 0xE0 ? 3
                        : (c & 0xF8) == 0xF0 ? 4
                                             : 0;
  if (length == 0 || text.size() - i < length) {
    return 0;
  }
  // The shift keeps the lead byte's payload bits: 0x1F for length 2, 0x0F for 3, 0x07 for 4.
  unsigned long value = length == 1 ? c : c & (0x7Fu >> length);
  for (size_t k = 1; k < length; k++) {
    const unsigned char next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      return 0;
    }
    value = (value << 6) | (next & 0x3Fu);
  }
  // Indexed by length, the least code point that needs so many bytes: C0 AF decodes to 0x2F, below
  // 0x80, and is refused as overlong.
  static const unsigned long SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < SMALLEST[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return 0;
  }
  *code = value;
  return length;
}

void Append_Escaped(std::string* out, unsigned char byte)
{
  char code[8];
  std::snprintf(code, sizeof(code), "\\x%02X", byte);
  *out += code;
}

}  // namespace

std::string Escape_Controls(const std::string& text)
{
  std::string escaped;
  for (size_t i = 0; i < text.size();) {
    unsigned long code = 0;
    const size_t length = Utf8_Character(text, i, &code);
    // Newline and tab count as controls too. C2 9B decodes to 0x9B and comes out as \xC2\x9B.
    if (length == 0 || code < 0x20 || (code >= 0x7F && code < 0xA0)) {
      // A C1 control in UTF-8 is escaped byte by byte, as a stray byte is.
      const size_t bytes = length == 0 ? 1 : length;
      for (size_t k = 0; k < bytes; k++) {
        Append_Escaped(&escaped, static_cast<unsigned char>(text[i + k]));
      }
      i += bytes;
    } else if (code == '\\') {
      // Doubled, so a literal \x41 in the text cannot be mistaken for an escape.
      escaped += "\\\\";
      i++;
    } else {
      escaped.append(text, i, length);
      i += length;
    }
  }
  return escaped;
}

bool Is_Utf8_Text(const std::string& text)
{
  for (size_t i = 0; i < text.size();) {
    unsigned long code = 0;
    const size_t length = Utf8_Character(text, i, &code);
    if (length == 0) {
      return false;
    }
    i += length;
  }
  return true;
}
