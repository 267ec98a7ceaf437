#ifndef RAWREGISTRY_H
#define RAWREGISTRY_H

// Plants and reads registry values byte for byte, around the classes under
// test: natively in the in-process store, on Windows in the real registry
// through the plain API. Key paths are below the current user's hive.

#include <cstdint>
#include <iosfwd>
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

// GoogleTest shows a value as its type, size and first bytes.
void PrintTo(const SRawValue& value, std::ostream* out);

// Values as the registry stores them: a little-endian DWORD, a string with
// its terminator or without one, any type with any bytes.
SRawValue Dword(uint32_t number);
SRawValue Sz(const std::string& text);
SRawValue Sz_Without_Terminator(const std::string& text);
SRawValue Raw(uint32_t type, const std::vector<unsigned char>& data);

// The bits a float setting is stored with.
uint32_t Float_Bits(float number);

// Removes the key with its values and subkeys; a missing key is fine.
void Raw_Delete_Key(const std::string& key_path);
// Creates the key when needed and stores the value with exactly these bytes.
void Raw_Plant(const std::string& key_path, const std::string& name, const SRawValue& value);
// False when the key or the value does not exist.
bool Raw_Read(const std::string& key_path, const std::string& name, SRawValue* value);

#endif
