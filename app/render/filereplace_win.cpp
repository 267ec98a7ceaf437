/*
 * Replaces target through MoveFileExA, which returns only once the move is on disk.
 */
#include "filereplace.h"

#include <windows.h>

bool Replace_File(const char* source, const char* target)
{
  return MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
