#ifndef WIDETEXT_H
#define WIDETEXT_H

// Paths, registry texts and interface texts are UTF-8 inside the program; the
// system's wide functions take and give them as UTF-16, so any character a
// user, folder name or language can hold survives.

#include <string>

// Invalid UTF-8 becomes U+FFFD.
std::wstring Wide_From_Utf8(const char* text);

// Writes wide as UTF-8 into text (size bytes with the terminator). False, with
// text empty, when it does not fit.
bool Utf8_From_Wide(const wchar_t* wide, char* text, int size);

// A path for the file functions: an absolute path too long for the classic
// limit gets the long-path prefix, which the wide functions accept.
std::wstring Wide_File_Path(const char* path);

#endif
