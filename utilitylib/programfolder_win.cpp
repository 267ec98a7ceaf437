/*
 * Cuts the running program's path at its last backslash, either to hand out the folder or to make
 * it the current directory.
 */
#include "programfolder.h"

#include <windows.h>

#include <cstring>

#include "qlassert.h"

void Get_Exe_Directory(char* path, int size)
{
  QL_ASSERT(path != NULL);
  QL_ASSERT(size > 0);
  std::memset(path, 0, static_cast<size_t>(size));
  // A path that had to be cut returns the full size, so a length equal to size counts as failure.
  const DWORD length = GetModuleFileNameA(NULL, path, static_cast<DWORD>(size));
  // A cut-off module path is no directory at all.
  if (length == 0 || length >= static_cast<DWORD>(size)) {
    path[0] = '\0';
    return;
  }
  char* last_backslash = std::strrchr(path, '\\');
  // C:\App\run.exe becomes C:\App.
  if (last_backslash != NULL)
    *last_backslash = '\0';
}

void Set_Current_Directory_To_Exe()
{
  char path[260];
  const DWORD length = GetModuleFileNameA(NULL, path, sizeof(path));
  if (length == 0 || length >= sizeof(path))
    return;
  char* last_backslash = std::strrchr(path, '\\');
  if (last_backslash != NULL)
    *last_backslash = '\0';
  SetCurrentDirectoryA(path);
}
