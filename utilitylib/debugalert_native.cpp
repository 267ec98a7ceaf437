/*
 * Writes the line to stderr as given and flushes it.
 */
#include "debugalert.h"

#include <cstdio>

void Debug_Alert(const char* report_line)
{
  std::fputs(report_line, stderr);
  std::fflush(stderr);
}
