#include "registry.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "qlassert.h"
#include "widetext.h"

REGISTRY_ROOT const REGISTRY_CURRENT_USER = HKEY_CURRENT_USER;

namespace {

// One load or one write of a value is one step for every instance: a second
// start that finds a value missing and writes its default must not land
// between the first instance's load and its later writes (the start counter
// would fall back to 0).
const wchar_t* const SETTINGS_LOCK_NAME = L"Quillon Skyloom Settings Mutex";
const DWORD SETTINGS_LOCK_WAIT_MS = 10000;

HANDLE Take_Settings_Lock()
{
  HANDLE lock = CreateMutexW(NULL, FALSE, SETTINGS_LOCK_NAME);
  if (lock != NULL) {
    // An owner that ended without releasing hands the lock on (abandoned).
    // After a long wait the value is handled anyway rather than never.
    const DWORD waited = WaitForSingleObject(lock, SETTINGS_LOCK_WAIT_MS);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
      CloseHandle(lock);
      lock = NULL;
    }
  }
  return lock;
}

void Drop_Settings_Lock(HANDLE lock)
{
  if (lock != NULL) {
    ReleaseMutex(lock);
    CloseHandle(lock);
  }
}

}  // namespace

void CRegistry::Create_Key(REGISTRY_ROOT parent_key, const char* subkey_name)
{
  QL_ASSERT(parent_key != NULL);
  QL_ASSERT(subkey_name != NULL);
  Close_Key();
  Lock = Take_Settings_Lock();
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
  Drop_Settings_Lock(static_cast<HANDLE>(Lock));
  Lock = NULL;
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
  // The value is the REG_SZ it is, in its wide form.
  const std::wstring wide_name = Wide_From_Utf8(name);
  const std::wstring wide_text = Wide_From_Utf8(text);
  const LONG retcode = RegSetValueExW(static_cast<HKEY>(RegKey), wide_name.c_str(), 0, REG_SZ,
                                      reinterpret_cast<const BYTE*>(wide_text.c_str()),
                                      static_cast<DWORD>((wide_text.size() + 1) * sizeof(wchar_t)));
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
  wchar_t data[MAX_REGISTRY_TEXT];
  DWORD size = sizeof(data);
  const std::wstring wide_name = Wide_From_Utf8(name);
  const LONG result = RegQueryValueExW(static_cast<HKEY>(RegKey), wide_name.c_str(), NULL, &type,
                                       reinterpret_cast<BYTE*>(data), &size);
  if (result != ERROR_SUCCESS) {
    return false;
  }
  if (type == REG_DWORD && size == 4) {
    int32_t number;
    std::memcpy(&number, data, sizeof(number));
    std::snprintf(value, MAX_REGISTRY_TEXT_BYTES, "%ld", static_cast<long>(number));
    return true;
  }
  if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ) {
    // Other data is taken byte for byte, within the same limit as a text.
    const char* bytes = reinterpret_cast<const char*>(data);
    if (size > static_cast<DWORD>(MAX_REGISTRY_TEXT) ||
        (size == static_cast<DWORD>(MAX_REGISTRY_TEXT) && std::memchr(bytes, 0, size) == NULL)) {
      return false;
    }
    char text[MAX_REGISTRY_TEXT + 1];
    std::memcpy(text, bytes, size);
    text[size] = '\0';
    Copy_Registry_Text(value, text);
    return true;
  }
  const size_t units = size / sizeof(wchar_t);
  const bool terminated = units > 0 && std::wmemchr(data, L'\0', units) != NULL;
  // Data stored without a terminator still has to fit with one.
  if (units >= static_cast<size_t>(MAX_REGISTRY_TEXT) && !terminated) {
    return false;
  }
  if (stored_as_text != NULL) {
    *stored_as_text = type == REG_SZ && terminated;
  }
  data[units < static_cast<size_t>(MAX_REGISTRY_TEXT) ? units : MAX_REGISTRY_TEXT - 1] = L'\0';
  char text[MAX_REGISTRY_TEXT_BYTES];
  if (!Utf8_From_Wide(data, text, sizeof(text))) {
    return false;
  }
  Copy_Registry_Text(value, text);
  return true;
}
