/*
 * Sends the line to stderr and the debugger, then beeps.
 */
#include "debugalert.h"

#include <windows.h>

#include <cstdio>

void Debug_Alert(const char* report_line)
{
  std::fputs(report_line, stderr);
  std::fflush(stderr);
  OutputDebugStringA(report_line);
  MessageBeep(MB_ICONEXCLAMATION);
}
