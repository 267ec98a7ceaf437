#include "ctlclipboard.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "ctlargs.h"

namespace {

std::wstring Wide(const char* text)
{
  const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, &wide[0], length);
  wide.resize(wide.size() - 1);
  return wide;
}

// "\t", "\n", "\r" and "\\" in an argument stand for themselves.
std::string Unescape(const char* text)
{
  std::string out;
  for (const char* c = text; *c != '\0'; c++) {
    if (*c == '\\' && c[1] != '\0') {
      c++;
      out += *c == 't' ? '\t' : *c == 'n' ? '\n' : *c == 'r' ? '\r' : *c;
    } else {
      out += *c;
    }
  }
  return out;
}

}  // namespace

// Prints the clipboard's text as UTF-8; 1 when it holds none.
int Run_Clipboard(int, char**)
{
  for (int attempt = 0; attempt < 40; attempt++) {
    if (OpenClipboard(nullptr)) {
      int result = 1;
      HANDLE data = GetClipboardData(CF_UNICODETEXT);
      const wchar_t* text =
          data != nullptr ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
      if (text != nullptr) {
        char utf8[8000] = "";
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof(utf8) - 1, nullptr, nullptr);
        std::printf("%s\n", utf8);
        GlobalUnlock(data);
        result = 0;
      }
      CloseClipboard();
      return result;
    }
    Sleep(50);
  }
  return 1;
}

// Opens the clipboard, empties it and keeps it open for MS milliseconds, as a
// busy program would.
int Run_Hold_Clipboard(int, char** args)
{
  if (!OpenClipboard(nullptr))
    return 1;
  EmptyClipboard();
  std::printf("holding\n");
  std::fflush(stdout);
  Sleep(static_cast<DWORD>(Parse_Number(args[0])));
  CloseClipboard();
  return 0;
}

// Sets a dialog control's text, given as UTF-8 with \t, \n and \r; without
// TEXT, empties it.
int Run_Set_Text(int n, char** args)
{
  HWND item = GetDlgItem(Parse_Hwnd(args[0]), static_cast<int>(Parse_Number(args[1])));
  if (item == nullptr)
    return 1;
  const std::wstring text = Wide(Unescape(n > 2 ? args[2] : "").c_str());
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(item, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                             SMTO_ABORTIFHUNG, 5000, &result) != 0
             ? 0
             : 1;
}
