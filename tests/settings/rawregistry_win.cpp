#include "rawregistry.h"

#include <windows.h>

#include <gtest/gtest.h>

void Raw_Delete_Key(const std::string& key_path)
{
  const LONG result = RegDeleteTreeA(HKEY_CURRENT_USER, key_path.c_str());
  ASSERT_TRUE(result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND)
      << "RegDeleteTree " << result;
}

void Raw_Plant(const std::string& key_path, const std::string& name, const SRawValue& value)
{
  HKEY key = NULL;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, key_path.c_str(), 0, NULL, 0,
                                           KEY_SET_VALUE, NULL, &key, NULL));
  // The API counts a terminator that directly follows a string as part of it,
  // so a guard byte keeps an unterminated string unterminated.
  std::vector<unsigned char> data(value.Data);
  data.push_back('#');
  const LONG result = RegSetValueExA(key, name.c_str(), 0, value.Type, data.data(),
                                     static_cast<DWORD>(value.Data.size()));
  RegCloseKey(key);
  ASSERT_EQ(ERROR_SUCCESS, result) << name;
}

bool Raw_Read(const std::string& key_path, const std::string& name, SRawValue* value)
{
  HKEY key = NULL;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key_path.c_str(), 0, KEY_QUERY_VALUE, &key) !=
      ERROR_SUCCESS) {
    return false;
  }
  DWORD type = 0;
  DWORD size = 0;
  LONG result = RegQueryValueExA(key, name.c_str(), NULL, &type, NULL, &size);
  if (result == ERROR_SUCCESS) {
    // Room for the terminator that the API may add to a string without one;
    // the size it reports is what was stored.
    std::vector<unsigned char> data(size + 2);
    DWORD read_size = size;
    result = RegQueryValueExA(key, name.c_str(), NULL, &type, data.data(), &read_size);
    data.resize(read_size);
    value->Type = type;
    value->Data = data;
  }
  RegCloseKey(key);
  return result == ERROR_SUCCESS;
}
