#include "qlassert.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The user only hears the beep. The line goes to the debugger channel and to
// stderr (which a GUI program started from the desktop does not have), so that
// tests can tell which check fired.
void Alert(const char* report_line)
{
  std::fputs(report_line, stderr);
  std::fflush(stderr);
#ifdef _WIN32
  OutputDebugStringA(report_line);
  MessageBeep(MB_ICONEXCLAMATION);
#endif
}

}  // namespace

void Assert_Report(const char* condition, const char* source_file, int line)
{
  if (condition != nullptr && source_file != nullptr) {
    char buffer[1024];
    std::snprintf(buffer, sizeof(buffer), "%s (%d) Assert: %s\n", source_file, line, condition);
    Alert(buffer);
  }
  // exit (not abort) so that destructors of global objects still run.
  std::exit(1);
}
