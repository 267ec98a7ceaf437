#include "languagefile.h"

#include <cstring>

namespace {

struct SLanguageCodePage {
  const char* Language;
  unsigned CodePage;
};

// Languages whose Windows locales have an ANSI code page. Serbian is the Latin
// script, which the identifier Windows shares with Croatian also selects.
const SLanguageCodePage LANGUAGE_CODE_PAGES[] = {
    {"english", 1252},    {"german", 1252},     {"french", 1252},     {"spanish", 1252},
    {"italian", 1252},    {"dutch", 1252},      {"danish", 1252},     {"norwegian", 1252},
    {"swedish", 1252},    {"finnish", 1252},    {"portuguese", 1252}, {"catalan", 1252},
    {"basque", 1252},     {"icelandic", 1252},  {"faeroese", 1252},   {"afrikaans", 1252},
    {"indonesian", 1252}, {"malay", 1252},      {"swahili", 1252},    {"czech", 1250},
    {"polish", 1250},     {"hungarian", 1250},  {"romanian", 1250},   {"slovak", 1250},
    {"slovenian", 1250},  {"serbian", 1250},    {"albanian", 1250},   {"russian", 1251},
    {"ukrainian", 1251},  {"bulgarian", 1251},  {"belarusian", 1251}, {"macedonian", 1251},
    {"kazak", 1251},      {"tatar", 1251},      {"greek", 1253},      {"turkish", 1254},
    {"azeri", 1254},      {"uzbek", 1254},      {"hebrew", 1255},     {"arabic", 1256},
    {"farsi", 1256},      {"urdu", 1256},       {"estonian", 1257},   {"latvian", 1257},
    {"lithuanian", 1257}, {"vietnamese", 1258}, {"thai", 874},        {"japanese", 932},
    {"chinese", 936},     {"korean", 949},
};

const size_t MAX_CODE_PAGE_DIGITS = 5;

char Lower(char c)
{
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Same_Ascii_Word(const char* a, const char* b)
{
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (Lower(*a) != Lower(*b))
      return false;
  }
  return *a == *b;
}

// Bytes of a file and units of a decoded one alike; ASCII is below 0x80 in both.
unsigned Unit(const char* text, size_t i)
{
  return static_cast<unsigned char>(text[i]);
}

unsigned Unit(const std::u16string& text, size_t i)
{
  return text[i];
}

bool Is_Blank(unsigned c)
{
  return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool Is_Line_End(unsigned c)
{
  return c == '\r' || c == '\n';
}

bool Is_Ascii_Letter_Of(unsigned c, char expected)
{
  return c < 0x80 && Lower(static_cast<char>(c)) == Lower(expected);
}

// One line of a file, without its end, and with the blanks at both ends gone.
struct SLine {
  size_t Begin;
  size_t End;
};

template <typename Text>
SLine Trimmed(const Text& text, size_t begin, size_t end)
{
  while (begin < end && Is_Blank(Unit(text, begin)))
    ++begin;
  while (end > begin && Is_Blank(Unit(text, end - 1)))
    --end;
  return {begin, end};
}

// Walks the lines of the first section [Text]: calls visit(begin, equals, end)
// for each line with an equals sign until visit returns true.
template <typename Text, typename Visit>
void Each_Text_Line(const Text& text, size_t size, Visit visit)
{
  bool in_section = false;
  size_t position = 0;
  while (position < size) {
    size_t end = position;
    while (end < size && !Is_Line_End(Unit(text, end)))
      ++end;
    const SLine line = Trimmed(text, position, end);
    position = end;
    while (position < size && Is_Line_End(Unit(text, position)))
      ++position;
    if (line.Begin == line.End)
      continue;
    if (Unit(text, line.Begin) == '[') {
      // Only the first [Text] counts, as for the system's profile reader.
      if (in_section)
        return;
      size_t close = line.Begin + 1;
      while (close < line.End && Unit(text, close) != ']')
        ++close;
      const SLine name = Trimmed(text, line.Begin + 1, close);
      const char* section = "text";
      size_t i = name.Begin;
      for (; i < name.End && *section != '\0'; ++i, ++section) {
        if (!Is_Ascii_Letter_Of(Unit(text, i), *section))
          break;
      }
      in_section = i == name.End && *section == '\0';
      continue;
    }
    if (!in_section)
      continue;
    size_t equals = line.Begin;
    while (equals < line.End && Unit(text, equals) != '=')
      ++equals;
    if (equals == line.End)
      continue;
    if (visit(line.Begin, equals, line.End))
      return;
  }
}

template <typename Text>
bool Key_Is(const Text& text, size_t begin, size_t equals, const char* key)
{
  const SLine name = Trimmed(text, begin, equals);
  size_t i = name.Begin;
  for (; i < name.End && *key != '\0'; ++i, ++key) {
    if (!Is_Ascii_Letter_Of(Unit(text, i), *key))
      return false;
  }
  return i == name.End && *key == '\0';
}

}  // namespace

bool Is_Utf8_Beyond_Ascii(const char* bytes, size_t size)
{
  const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes);
  bool beyond_ascii = false;
  size_t i = 0;
  while (i < size) {
    const unsigned lead = b[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    beyond_ascii = true;
    size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // No overlong forms and no surrogates.
      low = lead == 0xE0 ? 0xA0 : 0x80;
      high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      low = lead == 0xF0 ? 0x90 : 0x80;
      high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
      return false;
    }
    if (i + length > size || b[i + 1] < low || b[i + 1] > high)
      return false;
    for (size_t k = 2; k < length; ++k) {
      if (b[i + k] < 0x80 || b[i + k] > 0xBF)
        return false;
    }
    i += length;
  }
  return beyond_ascii;
}

unsigned Language_Code_Page(const char* language)
{
  if (language == nullptr)
    return CODE_PAGE_SYSTEM;
  for (const SLanguageCodePage& entry : LANGUAGE_CODE_PAGES) {
    if (Same_Ascii_Word(entry.Language, language))
      return entry.CodePage;
  }
  return CODE_PAGE_SYSTEM;
}

unsigned Declared_Code_Page(const char* bytes, size_t size)
{
  unsigned code_page = 0;
  // Byte by byte: the key and the number are ASCII in every code page a file
  // may be in, and no code page uses CR or LF inside a character.
  Each_Text_Line(bytes, size, [&](size_t begin, size_t equals, size_t end) {
    if (!Key_Is(bytes, begin, equals, "CODEPAGE"))
      return false;
    const SLine number = Trimmed(bytes, equals + 1, end);
    if (number.End == number.Begin || number.End - number.Begin > MAX_CODE_PAGE_DIGITS)
      return true;
    unsigned value = 0;
    for (size_t i = number.Begin; i < number.End; ++i) {
      if (bytes[i] < '0' || bytes[i] > '9')
        return true;
      value = value * 10 + static_cast<unsigned>(bytes[i] - '0');
    }
    code_page = value;
    return true;
  });
  return code_page;
}

SLanguageFileEncoding Language_File_Encoding(const char* bytes, size_t size, const char* language,
                                             bool (*is_available)(unsigned code_page))
{
  const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes);
  if (size >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
    return {TEXT_CODE_PAGE, CODE_PAGE_UTF8, 3};
  if (size >= 2 && b[0] == 0xFF && b[1] == 0xFE)
    return {TEXT_UTF16LE, 0, 2};
  if (size >= 2 && b[0] == 0xFE && b[1] == 0xFF)
    return {TEXT_UTF16BE, 0, 2};
  const unsigned declared = Declared_Code_Page(bytes, size);
  if (declared != 0 && is_available != nullptr && is_available(declared))
    return {TEXT_CODE_PAGE, declared, 0};
  // Saved as UTF-8 without a mark, as editors do by default now: no text of a
  // file in a code page of 8-bit or double-byte text passes for UTF-8 whole.
  if (Is_Utf8_Beyond_Ascii(bytes, size))
    return {TEXT_CODE_PAGE, CODE_PAGE_UTF8, 0};
  const unsigned own = Language_Code_Page(language);
  if (own != CODE_PAGE_SYSTEM && is_available != nullptr && is_available(own))
    return {TEXT_CODE_PAGE, own, 0};
  return {TEXT_CODE_PAGE, CODE_PAGE_SYSTEM, 0};
}

bool Find_Language_Text(const std::u16string& file, const char* key, std::u16string* text)
{
  bool found = false;
  Each_Text_Line(file, file.size(), [&](size_t begin, size_t equals, size_t end) {
    if (!Key_Is(file, begin, equals, key))
      return false;
    SLine value = Trimmed(file, equals + 1, end);
    const size_t length = value.End - value.Begin;
    if (length >= 2 && (file[value.Begin] == u'"' || file[value.Begin] == u'\'') &&
        file[value.End - 1] == file[value.Begin]) {
      ++value.Begin;
      --value.End;
    }
    text->assign(file, value.Begin, value.End - value.Begin);
    found = true;
    return true;
  });
  return found;
}

void Cut_Text(std::u16string* text, size_t max_units)
{
  if (text->size() <= max_units)
    return;
  size_t kept = max_units;
  // A high surrogate at the end would be half a character.
  if (kept > 0 && (*text)[kept - 1] >= 0xD800 && (*text)[kept - 1] <= 0xDBFF)
    --kept;
  text->resize(kept);
}
