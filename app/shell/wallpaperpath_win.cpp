/*
 * Works out where the wallpaper file may go and tests whether a folder takes new files. Both path
 * functions find their directory first and let Format_Path add the file name, so a path that does
 * not fit is reported as failure, not used in part.
 */
#include "wallpaperpath.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdio>

#include "programfolder.h"

namespace {

bool Format_Path(char* path, int size, const char* directory)
{
  const int written =
      std::snprintf(path, static_cast<size_t>(size), "%s\\%s", directory, WALLPAPER_FILE_NAME);
  // snprintf returns the length it needed without the terminator: with size 20, a path of 19
  // characters passes and one of 20 was cut.
  return written > 0 && written < size;
}

}  // namespace

bool Get_Program_Wallpaper_Path(char* path, int size)
{
  char directory[2000];
  Get_Exe_Directory(directory, sizeof(directory));
  if (directory[0] == '\0')
    return false;
  return Format_Path(path, size, directory);
}

bool Get_Fallback_Wallpaper_Path(char* path, int size)
{
  char local_app_data[MAX_PATH];
  if (FAILED(SHGetFolderPathA(NULL, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, NULL,
                              SHGFP_TYPE_CURRENT, local_app_data))) {
    return false;
  }
  char directory[2000];
  const int written = std::snprintf(directory, sizeof(directory), "%s\\Skyloom", local_app_data);
  if (written <= 0 || written >= static_cast<int>(sizeof(directory)))
    return false;
  // From the second run on the folder is already there, which counts as success.
  if (!CreateDirectoryA(directory, NULL) && GetLastError() != ERROR_ALREADY_EXISTS)
    return false;
  return Format_Path(path, size, directory);
}

bool Is_Directory_Writable(const char* directory)
{
  char probe[MAX_PATH];
  // With 0 as its number the call creates the file, which is the actual test; hence the delete
  // below.
  if (GetTempFileNameA(directory, "sky", 0, probe) == 0)
    return false;
  DeleteFileA(probe);
  return true;
}
