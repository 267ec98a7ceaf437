#include "registrynumeric.h"

#include "registry.h"

uint32_t Load_Registry_Dword(const char* registry_location, const char* key_name, uint32_t initial_bits)
{
  CRegistry registry;
  registry.Create_Key(REGISTRY_CURRENT_USER, registry_location);
  uint32_t slot = initial_bits;
  if (!registry.Read_Dword(key_name, &slot)) {
    slot = initial_bits;
  }
  // Written back at once so that every value exists as REG_DWORD after a start.
  registry.Write_Dword(key_name, slot);
  registry.Close_Key();
  return slot;
}

void Write_Registry_Dword(const char* registry_location, const char* key_name, uint32_t bits)
{
  CRegistry registry;
  registry.Create_Key(REGISTRY_CURRENT_USER, registry_location);
  registry.Write_Dword(key_name, bits);
  registry.Close_Key();
}
