// Text values are REG_SZ in their wide form: what another program stores as
// wide text (the installer writes AppDir so) reads back whole, and what the
// program stores reads back as the same wide text.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "registrystring.h"
#include "utf16_win.h"

namespace {

// A key of each test's own: CTest runs the tests of this file side by side.
std::string KeyPath;

void Plant_Wide(const char* name, const std::wstring& text)
{
  HKEY key = NULL;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, KeyPath.c_str(), 0, NULL, 0,
                                           KEY_SET_VALUE, NULL, &key, NULL));
  const LONG result = RegSetValueExW(key, Wide(name).c_str(), 0, REG_SZ,
                                     reinterpret_cast<const BYTE*>(text.c_str()),
                                     static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  ASSERT_EQ(ERROR_SUCCESS, result);
}

// The stored text as wide text, with its type; empty type 0 when missing.
std::wstring Read_Wide(const char* name, DWORD* type)
{
  *type = 0;
  wchar_t data[4096];
  DWORD size = sizeof(data);
  if (RegGetValueW(HKEY_CURRENT_USER, Wide(KeyPath).c_str(), Wide(name).c_str(), RRF_RT_ANY, type,
                   data, &size) != ERROR_SUCCESS) {
    return std::wstring();
  }
  return std::wstring(data);
}

class RegistryWide : public ::testing::Test {
protected:
  void SetUp() override
  {
    KeyPath = std::string("Software\\Quillon\\SkyloomTest\\RegistryWide.") +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    RegDeleteTreeA(HKEY_CURRENT_USER, KeyPath.c_str());
  }
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, KeyPath.c_str()); }
};

const char* const PATHS[] = {
    "C:\\Users\\张伟\\AppData\\Local\\Programs\\Skyloom",
    "D:\\Programy\\Łódź Żółć\\Skyloom",
    "C:\\Пользователи\\Ελένη\\星🌌\\Skyloom",
};

TEST_F(RegistryWide, WideTextReadsBackWhole)
{
  for (const char* path : PATHS) {
    SCOPED_TRACE(path);
    Plant_Wide("AppDir", Wide(path));
    CRegistryString value(KeyPath.c_str(), "AppDir", "");
    EXPECT_STREQ(path, value.Get_Value());
    DWORD type = 0;
    // A good REG_SZ is left as it was.
    EXPECT_EQ(Wide(path), Read_Wide("AppDir", &type));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  }
}

TEST_F(RegistryWide, WrittenTextIsWideText)
{
  for (const char* path : PATHS) {
    SCOPED_TRACE(path);
    CRegistryString value(KeyPath.c_str(), "AppDir", "");
    value.Set_Value(path);
    DWORD type = 0;
    EXPECT_EQ(Wide(path), Read_Wide("AppDir", &type));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
  }
}

// 499 units and a terminator fit; one more unit and the value is not read,
// as with plain letters.
TEST_F(RegistryWide, LimitCountsUnits)
{
  const std::wstring chinese_499(499, L'\x661F');
  const std::wstring chinese_500(500, L'\x661F');
  Plant_Wide("Fits", chinese_499);
  Plant_Wide("TooLong", chinese_500);
  CRegistryString fits(KeyPath.c_str(), "Fits", "default");
  CRegistryString too_long(KeyPath.c_str(), "TooLong", "default");
  EXPECT_EQ(chinese_499, Wide(fits.Get_Value()));
  EXPECT_STREQ("default", too_long.Get_Value());
}

}  // namespace
