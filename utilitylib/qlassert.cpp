#include "qlassert.h"

#include <cstdio>
#include <cstdlib>

#include "debugalert.h"

void Assert_Report(const char* condition, const char* source_file, int line)
{
  if (condition != nullptr && source_file != nullptr) {
    char buffer[1024];
    std::snprintf(buffer, sizeof(buffer), "%s (%d) Assert: %s\n", source_file, line, condition);
    Debug_Alert(buffer);
  }
  // exit (not abort) so that destructors of global objects still run.
  std::exit(1);
}
