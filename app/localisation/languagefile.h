#ifndef LANGUAGEFILE_H
#define LANGUAGEFILE_H

// How a language file's bytes become text, and where a key's text is in it.
// Decoding itself is the system's; the rules that choose it are here.

#include <cstddef>
#include <string>

// The system's ANSI code page: what a file of a language without its own code
// page is read with, as every file was before files named theirs.
const unsigned CODE_PAGE_SYSTEM = 0;
const unsigned CODE_PAGE_UTF8 = 65001;

enum ETextForm {
  TEXT_CODE_PAGE,  // 8-bit text in CodePage
  TEXT_UTF16LE,
  TEXT_UTF16BE,
};

struct SLanguageFileEncoding {
  ETextForm Form;
  unsigned CodePage;  // TEXT_CODE_PAGE only
  size_t Skip;        // bytes of the byte-order mark
};

// The Windows ANSI code page of a language (the file name between "text_" and
// ".ini", any case); CODE_PAGE_SYSTEM for a language the table does not know.
unsigned Language_Code_Page(const char* language);

// The number of the first "CODEPAGE=<number>" line of section [Text]; 0 when
// there is none or it holds no plain number.
unsigned Declared_Code_Page(const char* bytes, size_t size);

// True when the bytes are well-formed UTF-8 with at least one character
// beyond ASCII.
bool Is_Utf8_Beyond_Ascii(const char* bytes, size_t size);

// A byte-order mark decides; else a declared code page the system has
// (is_available); else UTF-8 when the whole file is UTF-8 beyond ASCII; else
// the language's; else the system's.
SLanguageFileEncoding Language_File_Encoding(const char* bytes, size_t size, const char* language,
                                             bool (*is_available)(unsigned code_page));

// The text of key (ASCII, any case) in the first section [Text] of a decoded
// file, as the system's profile reader gives it: the first line of that key,
// blanks around the text and one pair of enclosing quotes removed. CR, LF and
// CR LF all end a line.
bool Find_Language_Text(const std::u16string& file, const char* key, std::u16string* text);

// Cuts text to at most max_units UTF-16 units, never between the two halves
// of a character outside the basic plane.
void Cut_Text(std::u16string* text, size_t max_units);

#endif
