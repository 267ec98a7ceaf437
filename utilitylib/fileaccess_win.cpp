/*
 * Converts path and mode to wide text for _wfopen; failure gives NULL.
 */
#include "fileaccess.h"

#include <windows.h>

#include "qlassert.h"
#include "widetext.h"

FILE* Open_File(const char* path, const char* mode)
{
  QL_ASSERT(path != NULL);
  QL_ASSERT(mode != NULL);
  return _wfopen(Wide_File_Path(path).c_str(), Wide_From_Utf8(mode).c_str());
}
