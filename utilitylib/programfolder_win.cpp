#include "programfolder.h"

#include <windows.h>

#include <cstring>
#include <cwchar>

#include "qlassert.h"
#include "widetext.h"

namespace {

// Longer paths than the classic limit come back whole from the wide call.
const DWORD MODULE_PATH_UNITS = 2000;

}  // namespace

void Get_Exe_Directory(char* path, int size)
{
  QL_ASSERT(path != NULL);
  QL_ASSERT(size > 0);
  std::memset(path, 0, static_cast<size_t>(size));
  wchar_t module[MODULE_PATH_UNITS];
  const DWORD length = GetModuleFileNameW(NULL, module, MODULE_PATH_UNITS);
  // A cut-off module path is no directory at all, nor is one that does not fit.
  if (length == 0 || length >= MODULE_PATH_UNITS || !Utf8_From_Wide(module, path, size)) {
    path[0] = '\0';
    return;
  }
  char* last_backslash = std::strrchr(path, '\\');
  if (last_backslash != NULL)
    *last_backslash = '\0';
}

void Set_Current_Directory_To_Exe()
{
  wchar_t path[260];
  const DWORD length = GetModuleFileNameW(NULL, path, 260);
  if (length == 0 || length >= 260)
    return;
  wchar_t* last_backslash = std::wcsrchr(path, L'\\');
  if (last_backslash != NULL)
    *last_backslash = L'\0';
  SetCurrentDirectoryW(path);
}
