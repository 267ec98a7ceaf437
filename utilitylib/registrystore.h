#ifndef REGISTRYSTORE_H
#define REGISTRYSTORE_H

// The in-process store (registry_inprocess.cpp) that stands in for the current
// user's hive in native programs and in Windows programs that name it: the
// registry's value types, so that the settings code runs unchanged, and these
// functions for tests that plant or read data of any type.

#include <cstdint>
#include <string>
#include <vector>

const uint32_t STORE_REG_SZ = 1;
const uint32_t STORE_REG_BINARY = 3;
const uint32_t STORE_REG_DWORD = 4;

struct SStoredValue {
  uint32_t Type = 0;
  std::vector<unsigned char> Data;
};

// Writes made through CRegistry since the process started.
long Store_Write_Count();
void Store_Delete_Key(const std::string& key_path);
// Names of the values under a key, in the order the store keeps them.
std::vector<std::string> Store_Value_Names(const std::string& key_path);
bool Store_Get(const std::string& key_path, const std::string& name, SStoredValue* value);
void Store_Set(const std::string& key_path, const std::string& name, const SStoredValue& value);

#endif
