#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <string>

#include "wallpaperpath.h"

namespace {

TEST(WallpaperPath, BesideTheProgram)
{
  char path[2000];
  ASSERT_TRUE(Get_Program_Wallpaper_Path(path, sizeof(path)));
  char module[2000];
  GetModuleFileNameA(NULL, module, sizeof(module));
  *std::strrchr(module, '\\') = '\0';
  EXPECT_EQ(std::string(path), std::string(module) + "\\skyloom.bmp");
  char small[8];
  EXPECT_FALSE(Get_Program_Wallpaper_Path(small, sizeof(small)));
}

TEST(WallpaperPath, FallbackFolderIsCreated)
{
  char local[MAX_PATH];
  ASSERT_TRUE(
      SUCCEEDED(SHGetFolderPathA(NULL, CSIDL_LOCAL_APPDATA, NULL, SHGFP_TYPE_CURRENT, local)));
  const std::string folder = std::string(local) + "\\Skyloom";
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

TEST(WallpaperPath, WritableProbeLeavesNothingBehind)
{
  char temp[MAX_PATH];
  GetTempPathA(sizeof(temp), temp);
  const std::string dir =
      std::string(temp) + "skyloom_probe_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(dir.c_str(), NULL);
  EXPECT_TRUE(Is_Directory_Writable(dir.c_str()));
  // Empty again: the directory can be removed.
  EXPECT_TRUE(RemoveDirectoryA(dir.c_str()));
  EXPECT_FALSE(Is_Directory_Writable(dir.c_str()));
}

}  // namespace
