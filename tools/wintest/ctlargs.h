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

#endif
