/*
 * Passes the UTF-8 path unchanged to fopen; failure gives NULL.
 */
#include "fileaccess.h"

#include "qlassert.h"

FILE* Open_File(const char* path, const char* mode)
{
  QL_ASSERT(path != NULL);
  QL_ASSERT(mode != NULL);
  return std::fopen(path, mode);
}
