/*
 * Opens, replaces and removes files by converting their UTF-8 paths to wide text for each call.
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

bool Replace_File(const char* source, const char* target)
{
  QL_ASSERT(source != NULL);
  QL_ASSERT(target != NULL);
  // Replacing must be asked for, or an existing target makes the move fail; write-through delays
  // the return until the move is on disk.
  return MoveFileExW(Wide_File_Path(source).c_str(), Wide_File_Path(target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool Remove_File(const char* path)
{
  QL_ASSERT(path != NULL);
  return DeleteFileW(Wide_File_Path(path).c_str()) != 0;
}
