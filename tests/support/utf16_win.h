#ifndef UTF16_WIN_H
#define UTF16_WIN_H

// The tests' own UTF-8 to UTF-16 conversion, apart from the program's: a fault
// there cannot make a fixture and the code under test agree.

#include <windows.h>

#include <string>

inline std::wstring Wide(const std::string& utf8)
{
  std::wstring wide(utf8.size() + 1, L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.c_str(), -1, &wide[0],
                                         static_cast<int>(wide.size()));
  wide.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
  return wide;
}

#endif
