/*
 * Builds the two candidate paths of the wallpaper file, and both end in one formatter that rejects
 * a path too long for the buffer or the setting. The fallback also creates its folder, so a write
 * can follow directly. The path means something only when the result is true.
 */
#include "wallpaperpath.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdio>

#include "programfolder.h"
#include "widetext.h"

namespace {

bool Format_Path(char* path, int size, const char* directory)
{
  const int written =
      std::snprintf(path, static_cast<size_t>(size), "%s\\%s", directory, WALLPAPER_FILE_NAME);
  // snprintf returns the length the whole text needs, so written == size already means a lost last
  // character.
  return written > 0 && written < size &&
         Wide_From_Utf8(path).size() <= static_cast<size_t>(MAX_WALLPAPER_PATH);
}

}  // namespace

bool Get_Program_Wallpaper_Path(char* path, int size)
{
  char directory[4000];
  Get_Exe_Directory(directory, sizeof(directory));
  if (directory[0] == '\0')
    return false;
  return Format_Path(path, size, directory);
}

bool Get_Fallback_Wallpaper_Path(char* path, int size)
{
  wchar_t local_app_data[MAX_PATH];
  if (FAILED(SHGetFolderPathW(NULL, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, NULL,
                              SHGFP_TYPE_CURRENT, local_app_data))) {
    return false;
  }
  char folder[4000];
  if (!Utf8_From_Wide(local_app_data, folder, sizeof(folder)))
    return false;
  char directory[4000];
  const int written = std::snprintf(directory, sizeof(directory), "%s\\Skyloom", folder);
  if (written <= 0 || written >= static_cast<int>(sizeof(directory)))
    return false;
  // A folder left by an earlier call counts as success.
  if (!CreateDirectoryW(Wide_File_Path(directory).c_str(), NULL) &&
      GetLastError() != ERROR_ALREADY_EXISTS) {
    return false;
  }
  return Format_Path(path, size, directory);
}
