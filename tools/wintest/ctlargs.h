#ifndef CTLARGS_H
#define CTLARGS_H

#include <windows.h>

// Window handles are printed and parsed as plain hex.
HWND Parse_Hwnd(const char* text);
void Print_Hwnd(HWND hwnd);

// Numbers may be decimal or 0x-prefixed hex (never octal).
long long Parse_Number(const char* text);

// How long a sent message may take before the window counts as hung.
const UINT SEND_TIMEOUT_MS = 3000;

// SendMessageTimeout that gives up on a hung window: false when the message was
// not answered; Send_Or_Zero gives 0 then.
bool Send_Timeout(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
LRESULT Send_Or_Zero(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// Window texts as the tests compare them: in the system's ANSI code page, or,
// with CTL_TEXT=utf8 in the environment, read wide and given as UTF-8.
bool Texts_In_Utf8();
int Window_Text(HWND hwnd, char* text, int size);
// A wide text as UTF-8 into text (size bytes with the terminator).
void Utf8_Of(const wchar_t* wide, char* text, int size);

#endif
