/*
 * Loads a text once at construction, falling back to the default, and writes it through on each
 * Set_Value.
 */
#include "registrystring.h"

#include <cstring>

#include "qlassert.h"

CRegistryString::CRegistryString(const char* registry_location, const char* key_name,
                                 const char* initial_value)
{
  QL_ASSERT(registry_location != NULL);
  QL_ASSERT(key_name != NULL);
  QL_ASSERT(initial_value != NULL);
  Copy_Registry_Text(RegistryLocation, registry_location);
  Copy_Registry_Text(KeyName, key_name);
  Copy_Registry_Text(InitialValue, initial_value);

  CRegistry registry;
  // The key stays open from the read to the write-back, so that on Windows one lock can cover
  // both.
  registry.Create_Key(REGISTRY_CURRENT_USER, RegistryLocation);
  char buffer[MAX_REGISTRY_TEXT_BYTES];
  std::memset(buffer, 0, sizeof(buffer));
  Copy_Registry_Text(buffer, InitialValue);
  bool stored_as_text = false;
  if (!registry.Read_String(KeyName, buffer, &stored_as_text)) {
    Copy_Registry_Text(buffer, InitialValue);
  }
  // Only a value that is not yet a proper REG_SZ is written back (see Load_Registry_Dword).
  if (!stored_as_text) {
    // A stored REG_DWORD of 42, for instance, was read as "42" and is now replaced by that text.
    registry.Write_String(KeyName, buffer);
  }
  Copy_Registry_Text(Value, buffer);
  registry.Close_Key();
}

void CRegistryString::Set_Value(const char* value)
{
  QL_ASSERT(value != NULL);
  // Passing the pointer from Get_Value is allowed, as the copy tolerates overlap.
  Copy_Registry_Text(Value, value);
  CRegistry registry;
  registry.Create_Key(REGISTRY_CURRENT_USER, RegistryLocation);
  // Writes the copy, not the argument, so registry and memory hold the same text.
  registry.Write_String(KeyName, Value);
  registry.Close_Key();
}
