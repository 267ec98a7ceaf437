/*
 * Turns command-line text into handles and numbers, and wraps sending messages and reading window
 * texts. Handles are read and printed as bare hex, so a printed one can be passed back.
 * Window_Text follows the CTL_TEXT environment variable: "utf8" selects UTF-8, anything else the
 * ANSI code page.
 */
#include "ctlargs.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

HWND Parse_Hwnd(const char* text)
{
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoull(text, nullptr, 16)));
}

void Print_Hwnd(HWND hwnd)
{
  std::printf("%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hwnd)));
}

long long Parse_Number(const char* text)
{
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // Read as unsigned so that a full 64-bit value fits: sixteen F digits become -1.
    return static_cast<long long>(std::strtoull(text + 2, nullptr, 16));
  }
  return std::strtoll(text, nullptr, 10);
}

bool Send_Timeout(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result)
{
  DWORD_PTR answer = 0;
  const bool answered = SendMessageTimeoutA(hwnd, message, wparam, lparam, SMTO_ABORTIFHUNG,
                                            SEND_TIMEOUT_MS, &answer) != 0;
  *result = static_cast<LRESULT>(answer);
  return answered;
}

LRESULT Send_Or_Zero(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
  // A timeout and a real answer of 0 look the same to the caller.
  LRESULT result = 0;
  Send_Timeout(hwnd, message, wparam, lparam, &result);
  return result;
}

bool Texts_In_Utf8()
{
  const char* form = std::getenv("CTL_TEXT");
  return form != nullptr && std::strcmp(form, "utf8") == 0;
}

void Utf8_Of(const wchar_t* wide, char* text, int size)
{
  text[0] = '\0';
  if (WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, size, nullptr, nullptr) <= 0)
    text[0] = '\0';
  // Ends the text within the buffer in every case, so size must be at least 1.
  text[size - 1] = '\0';
}

int Window_Text(HWND hwnd, char* text, int size)
{
  if (!Texts_In_Utf8())
    return GetWindowTextA(hwnd, text, size);
  std::vector<wchar_t> wide(static_cast<size_t>(size), L'\0');
  GetWindowTextW(hwnd, wide.data(), size);
  Utf8_Of(wide.data(), text, size);
  return static_cast<int>(std::strlen(text));
}
