/*
 * Turns command-line text into window handles and numbers, prints handles in hex, and sends
 * messages with a time limit so that a window that does not respond cannot hold up the caller for
 * good.
 */
#include "ctlargs.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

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
  // "0x10" gives 16, while "010" goes to the base 10 branch and gives 10.
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return static_cast<long long>(std::strtoull(text + 2, nullptr, 16));
  }
  return std::strtoll(text, nullptr, 10);
}

bool Send_Timeout(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result)
{
  DWORD_PTR answer = 0;
  // The return value tells whether the message was answered; the answer itself, which may well be
  // 0, travels separately.
  const bool answered = SendMessageTimeoutA(hwnd, message, wparam, lparam, SMTO_ABORTIFHUNG,
                                            SEND_TIMEOUT_MS, &answer) != 0;
  *result = static_cast<LRESULT>(answer);
  return answered;
}

LRESULT Send_Or_Zero(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
  LRESULT result = 0;
  Send_Timeout(hwnd, message, wparam, lparam, &result);
  return result;
}
