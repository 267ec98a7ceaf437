/*
 * Opens, replaces and removes files through the C library, passing the paths on unchanged.
 */
#include "fileaccess.h"

#include "qlassert.h"

FILE* Open_File(const char* path, const char* mode)
{
  QL_ASSERT(path != NULL);
  QL_ASSERT(mode != NULL);
  return std::fopen(path, mode);
}

bool Replace_File(const char* source, const char* target)
{
  QL_ASSERT(source != NULL);
  QL_ASSERT(target != NULL);
  // POSIX rename replaces an existing target in one step.
  return std::rename(source, target) == 0;
}

bool Remove_File(const char* path)
{
  QL_ASSERT(path != NULL);
  return std::remove(path) == 0;
}
