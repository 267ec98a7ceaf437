/*
 * Checks the two places for the wallpaper bitmap, beside the running module and in a folder under
 * the local application data, against paths built here from direct Windows calls.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "wallpaperpath.h"

namespace {

TEST(WallpaperPath, BesideTheProgram)
{
  char path[2000];
  ASSERT_TRUE(Get_Program_Wallpaper_Path(path, sizeof(path)));
  wchar_t module[2000];
  GetModuleFileNameW(NULL, module, 2000);
  *std::wcsrchr(module, L'\\') = L'\0';
  char directory[4000];
  WideCharToMultiByte(CP_UTF8, 0, module, -1, directory, sizeof(directory), NULL, NULL);
  EXPECT_EQ(std::string(path), std::string(directory) + "\\skyloom.bmp");
  // Eight bytes cannot hold even "\skyloom.bmp", so the call must report failure.
  char small[8];
  EXPECT_FALSE(Get_Program_Wallpaper_Path(small, sizeof(small)));
}

TEST(WallpaperPath, FallbackFolderIsCreated)
{
  char local[MAX_PATH];
  ASSERT_TRUE(
      SUCCEEDED(SHGetFolderPathA(NULL, CSIDL_LOCAL_APPDATA, NULL, SHGFP_TYPE_CURRENT, local)));
  const std::string folder = std::string(local) + "\\Skyloom";
  // RemoveDirectoryA deletes only an empty folder, so files already kept there survive the test.
  RemoveDirectoryA(folder.c_str());
  char path[2000];
  ASSERT_TRUE(Get_Fallback_Wallpaper_Path(path, sizeof(path)));
  EXPECT_EQ(std::string(path), folder + "\\skyloom.bmp");
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
  // A second call finds the folder there.
  EXPECT_TRUE(Get_Fallback_Wallpaper_Path(path, sizeof(path)));
}

}  // namespace
