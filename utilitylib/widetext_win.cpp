#include "widetext.h"

#include <windows.h>

#include <cstring>

#include "qlassert.h"

std::wstring Wide_From_Utf8(const char* text)
{
  QL_ASSERT(text != NULL);
  const int length = static_cast<int>(std::strlen(text));
  if (length == 0)
    return std::wstring();
  const int wide_length = MultiByteToWideChar(CP_UTF8, 0, text, length, NULL, 0);
  QL_ASSERT(wide_length > 0);
  std::wstring wide(static_cast<size_t>(wide_length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, length, &wide[0], wide_length);
  return wide;
}

bool Utf8_From_Wide(const wchar_t* wide, char* text, int size)
{
  QL_ASSERT(wide != NULL);
  QL_ASSERT(text != NULL);
  QL_ASSERT(size > 0);
  text[0] = '\0';
  if (wide[0] == L'\0')
    return true;
  const int written = WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, size, NULL, NULL);
  if (written <= 0) {
    text[0] = '\0';
    return false;
  }
  text[size - 1] = '\0';
  return true;
}

std::wstring Wide_File_Path(const char* path)
{
  std::wstring wide = Wide_From_Utf8(path);
  // The classic limit counts the terminator; a prefixed path must be absolute
  // and is taken literally, so only a plain drive path or a share gets it.
  if (wide.size() < MAX_PATH || wide.compare(0, 4, L"\\\\?\\") == 0)
    return wide;
  const bool drive_path = wide.size() > 2 && wide[1] == L':' && wide[2] == L'\\';
  if (drive_path)
    return L"\\\\?\\" + wide;
  if (wide.compare(0, 2, L"\\\\") == 0)
    return L"\\\\?\\UNC\\" + wide.substr(2);
  return wide;
}
