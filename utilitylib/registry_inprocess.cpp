/*
 * Implements CRegistry over an in-process map from key path to named values, each kept as a type
 * and raw bytes. Create_Key points the object at one entry, and reads and writes go through that
 * pointer until Close_Key. The Store_ functions reach the same map by path without an open key, so
 * each side sees what the other stored.
 */
#include "registry.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "qlassert.h"
#include "registrystore.h"

namespace {

typedef std::map<std::string, SStoredValue> TKey;

std::map<std::string, TKey>& Hive()
{
  // Built on first use: the settings objects load during static initialisation.
  static std::map<std::string, TKey> hive;
  return hive;
}

// Only its address matters: it gives REGISTRY_CURRENT_USER a non-null value.
int CurrentUserToken = 1;
long WriteCount = 0;

TKey& Key_Of(void* reg_key)
{
  return *static_cast<TKey*>(reg_key);
}

// The value stored under name in the open key, or NULL.
const SStoredValue* Find_Stored(void* reg_key, const char* name)
{
  const TKey& key = Key_Of(reg_key);
  auto found = key.find(name);
  return found == key.end() ? NULL : &found->second;
}

}  // namespace

REGISTRY_ROOT const REGISTRY_CURRENT_USER = &CurrentUserToken;

long Store_Write_Count()
{
  return WriteCount;
}

// A CRegistry that still has this key open would be left with a dangling pointer, so close it
// first.
void Store_Delete_Key(const std::string& key_path)
{
  Hive().erase(key_path);
}

std::vector<std::string> Store_Value_Names(const std::string& key_path)
{
  std::vector<std::string> names;
  auto key = Hive().find(key_path);
  if (key != Hive().end()) {
    for (const auto& value : key->second) {
      names.push_back(value.first);
    }
  }
  return names;
}

bool Store_Get(const std::string& key_path, const std::string& name, SStoredValue* value)
{
  auto key = Hive().find(key_path);
  if (key == Hive().end()) {
    return false;
  }
  auto found = key->second.find(name);
  if (found == key->second.end()) {
    return false;
  }
  *value = found->second;
  return true;
}

// Creates the key when missing and leaves WriteCount alone, so the count covers only writes made
// through CRegistry.
void Store_Set(const std::string& key_path, const std::string& name, const SStoredValue& value)
{
  Hive()[key_path][name] = value;
}

void CRegistry::Create_Key(REGISTRY_ROOT parent_key, const char* subkey_name)
{
  QL_ASSERT(parent_key != NULL);
  QL_ASSERT(subkey_name != NULL);
  Close_Key();
  // Creates an empty key when there is none. Map entries keep their address while others are
  // added, so the pointer stays good.
  RegKey = &Hive()[subkey_name];
  QL_ASSERT(RegKey != NULL);
}

void CRegistry::Close_Key()
{
  RegKey = NULL;
}

void CRegistry::Write_Dword(const char* value_name, uint32_t value)
{
  QL_ASSERT(RegKey != NULL);
  QL_ASSERT(value_name != NULL);
  SStoredValue stored;
  stored.Type = STORE_REG_DWORD;
  stored.Data.resize(4);
  std::memcpy(stored.Data.data(), &value, 4);
  Key_Of(RegKey)[value_name] = stored;
  ++WriteCount;
}

void CRegistry::Write_String(const char* name, const char* text)
{
  QL_ASSERT(RegKey != NULL);
  QL_ASSERT(name != NULL);
  QL_ASSERT(text != NULL);
  SStoredValue stored;
  stored.Type = STORE_REG_SZ;
  // The terminator is stored too: "abc" takes 4 bytes.
  stored.Data.assign(text, text + std::strlen(text) + 1);
  Key_Of(RegKey)[name] = stored;
  ++WriteCount;
}

bool CRegistry::Read_Dword(const char* name, uint32_t* value, bool* stored_as_dword)
{
  if (stored_as_dword != NULL) {
    *stored_as_dword = false;
  }
  QL_ASSERT(RegKey != NULL);
  QL_ASSERT(name != NULL);
  QL_ASSERT(value != NULL);
  const SStoredValue* found = Find_Stored(RegKey, name);
  if (found == NULL) {
    return false;
  }
  const SStoredValue& stored = *found;
  // Four bytes of REG_BINARY also pass; stored_as_dword tells the two apart.
  if ((stored.Type != STORE_REG_DWORD && stored.Type != STORE_REG_BINARY) ||
      stored.Data.size() != 4) {
    return false;
  }
  std::memcpy(value, stored.Data.data(), 4);
  if (stored_as_dword != NULL) {
    *stored_as_dword = stored.Type == STORE_REG_DWORD;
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
  const SStoredValue* found = Find_Stored(RegKey, name);
  if (found == NULL) {
    return false;
  }
  const SStoredValue& stored = *found;
  // A number reads as signed decimal text, so 0xFFFFFFFF gives "-1"; stored_as_text stays false.
  if (stored.Type == STORE_REG_DWORD && stored.Data.size() == 4) {
    int32_t number;
    std::memcpy(&number, stored.Data.data(), 4);
    std::snprintf(value, MAX_REGISTRY_TEXT_BYTES, "%ld", static_cast<long>(number));
    return true;
  }
  // Like the real registry: data that does not fit MAX_REGISTRY_TEXT units is not read.
  const size_t size = stored.Data.size();
  const char* bytes = reinterpret_cast<const char*>(stored.Data.data());
  const int units = Registry_Text_Units(bytes, size);
  const bool terminated = size > 0 && std::memchr(bytes, 0, size) != NULL;
  // The units include a stored terminator: 499 characters with one make 500 and pass, while 500
  // without one are refused.
  if (units > MAX_REGISTRY_TEXT || (units == MAX_REGISTRY_TEXT && !terminated)) {
    return false;
  }
  std::vector<char> data(bytes, bytes + size);
  // Ends data that was stored without a terminator; empty data thus reads as "".
  data.push_back('\0');
  if (stored_as_text != NULL) {
    *stored_as_text = stored.Type == STORE_REG_SZ && terminated;
  }
  Copy_Registry_Text(value, data.data());
  return true;
}
