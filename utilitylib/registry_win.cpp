#include "registry.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "qlassert.h"

REGISTRY_ROOT const REGISTRY_CURRENT_USER = HKEY_CURRENT_USER;

void CRegistry::Create_Key(REGISTRY_ROOT parent_key, const char* subkey_name)
{
  QL_ASSERT(parent_key != NULL);
  QL_ASSERT(subkey_name != NULL);
  Close_Key();
  HKEY key = NULL;
  DWORD disposition = 0;
  const LONG result =
      RegCreateKeyExA(static_cast<HKEY>(parent_key), subkey_name, 0, const_cast<char*>(""),
                      REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL, &key, &disposition);
  QL_ASSERT(result == ERROR_SUCCESS);
  RegKey = key;
  QL_ASSERT(RegKey != NULL);
}

void CRegistry::Close_Key()
{
  if (RegKey != NULL) {
    RegCloseKey(static_cast<HKEY>(RegKey));
    RegKey = NULL;
  }
}

void CRegistry::Write_Dword(const char* value_name, uint32_t value)
{
  QL_ASSERT(RegKey != NULL);
  QL_ASSERT(value_name != NULL);
  const DWORD data = value;
  const LONG retcode = RegSetValueExA(static_cast<HKEY>(RegKey), value_name, 0, REG_DWORD,
                                      reinterpret_cast<const BYTE*>(&data), sizeof(data));
  QL_ASSERT(retcode == ERROR_SUCCESS);
}

void CRegistry::Write_String(const char* name, const char* text)
{
  QL_ASSERT(RegKey != NULL);
  QL_ASSERT(name != NULL);
  QL_ASSERT(text != NULL);
  const LONG retcode = RegSetValueExA(static_cast<HKEY>(RegKey), name, 0, REG_SZ,
                                      reinterpret_cast<const BYTE*>(text),
                                      static_cast<DWORD>(std::strlen(text) + 1));
  QL_ASSERT(retcode == ERROR_SUCCESS);
}

bool CRegistry::Read_Dword(const char* name, uint32_t* value, bool* stored_as_dword)
{
  if (stored_as_dword != NULL) {
    *stored_as_dword = false;
  }
  QL_ASSERT(RegKey != NULL);
  QL_ASSERT(name != NULL);
  QL_ASSERT(value != NULL);
  DWORD type = 0;
  BYTE data[4] = {0, 0, 0, 0};
  DWORD size = sizeof(data);
  const LONG result = RegQueryValueExA(static_cast<HKEY>(RegKey), name, NULL, &type, data, &size);
  // Shorter data would leave part of the default's bytes in place: not a value.
  if (result != ERROR_SUCCESS || size != sizeof(data) ||
      (type != REG_DWORD && type != REG_BINARY)) {
    return false;
  }
  std::memcpy(value, data, sizeof(data));
  if (stored_as_dword != NULL) {
    *stored_as_dword = type == REG_DWORD;
  }
  return true;
}

bool CRegistry::Read_String(const char* name, char* value, bool* stored_as_text)
{
  if (stored_as_text != NULL) {
    *stored_as_text = false;
  }
  QL_ASSERT(RegKey != NULL);
  QL_ASSERT(name != NULL);
  QL_ASSERT(value != NULL);
  DWORD type = 0;
  char data[MAX_REGISTRY_TEXT];
  DWORD size = sizeof(data);
  const LONG result = RegQueryValueExA(static_cast<HKEY>(RegKey), name, NULL, &type,
                                       reinterpret_cast<BYTE*>(data), &size);
  if (result != ERROR_SUCCESS) {
    return false;
  }
  if (type == REG_DWORD && size == 4) {
    int32_t number;
    std::memcpy(&number, data, sizeof(number));
    std::snprintf(value, MAX_REGISTRY_TEXT, "%ld", static_cast<long>(number));
    return true;
  }
  // Data stored without a terminator still has to fit with one.
  if (size >= sizeof(data) && std::memchr(data, 0, sizeof(data)) == NULL) {
    return false;
  }
  if (stored_as_text != NULL) {
    *stored_as_text = type == REG_SZ && size > 0 && std::memchr(data, 0, size) != NULL;
  }
  data[size < sizeof(data) ? size : sizeof(data) - 1] = '\0';
  Copy_Registry_Text(value, data);
  return true;
}
