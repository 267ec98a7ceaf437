#ifndef REGISTRY_H
#define REGISTRY_H

#include <cstddef>
#include <cstdint>

// Text fields of the settings hold at most 499 characters and a terminator,
// counted as the registry counts them: UTF-16 units. The program keeps them as
// UTF-8, which takes at most three bytes for each such unit.
const int MAX_REGISTRY_TEXT = 500;
const int MAX_REGISTRY_TEXT_BYTES = 3 * (MAX_REGISTRY_TEXT - 1) + 1;

// Opaque parent key; the settings only ever use the current user's hive.
typedef void* REGISTRY_ROOT;
extern REGISTRY_ROOT const REGISTRY_CURRENT_USER;

// A key held open for one load or one write. The Windows build talks to the
// real registry; the native build keeps an in-process store with the same rules.
class CRegistry {
public:
  CRegistry() = default;
  ~CRegistry() { Close_Key(); }
  CRegistry(const CRegistry&) = delete;
  CRegistry& operator=(const CRegistry&) = delete;

  void Create_Key(REGISTRY_ROOT parent_key, const char* subkey_name);
  void Close_Key();
  void Write_Dword(const char* value_name, uint32_t value);
  void Write_String(const char* name, const char* text);
  // True when the value exists as REG_DWORD or REG_BINARY of exactly four bytes.
  // stored_as_dword, when given, tells whether the value already is a REG_DWORD.
  bool Read_Dword(const char* name, uint32_t* value, bool* stored_as_dword = nullptr);
  // value is a buffer of MAX_REGISTRY_TEXT_BYTES bytes; it is always terminated on true.
  // Data longer than MAX_REGISTRY_TEXT units with its terminator is not read.
  // stored_as_text, when given, tells whether the value already is a terminated REG_SZ.
  bool Read_String(const char* name, char* value, bool* stored_as_text = nullptr);

private:
  void* RegKey = nullptr;
  // Windows: a lock shared by every instance, held from Create_Key to Close_Key.
  void* Lock = nullptr;
};

// Copies UTF-8 text into a MAX_REGISTRY_TEXT_BYTES field, cutting it at 499
// units, never inside a character.
void Copy_Registry_Text(char* field, const char* text);

// UTF-16 units of length bytes of UTF-8 text; a byte that starts no valid
// sequence counts as one unit.
int Registry_Text_Units(const char* text, size_t length);

#endif
