#ifndef RAWREGISTRY_H
#define RAWREGISTRY_H

// Plants and reads registry values byte for byte, around the classes under
// test: natively in the in-process store, on Windows in the real registry
// through the plain API. Key paths are below the current user's hive.

#include <cstdint>
#include <string>
#include <vector>

const uint32_t RAW_SZ = 1;
const uint32_t RAW_BINARY = 3;
const uint32_t RAW_DWORD = 4;

struct SRawValue {
  uint32_t Type = 0;
  std::vector<unsigned char> Data;

  bool operator==(const SRawValue& other) const { return Type == other.Type && Data == other.Data; }
};

// Removes the key with its values and subkeys; a missing key is fine.
void Raw_Delete_Key(const std::string& key_path);
// Creates the key when needed and stores the value with exactly these bytes.
void Raw_Plant(const std::string& key_path, const std::string& name, const SRawValue& value);
// False when the key or the value does not exist.
bool Raw_Read(const std::string& key_path, const std::string& name, SRawValue* value);

#endif
