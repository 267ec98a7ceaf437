/*
 * Replaces target through rename, which on POSIX systems swaps the file atomically.
 */
#include "filereplace.h"

#include <cstdio>

bool Replace_File(const char* source, const char* target)
{
  return std::rename(source, target) == 0;
}
