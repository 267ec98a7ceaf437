#include "registrynumeric.h"

#include "registry.h"

uint32_t Load_Registry_Dword(const char* registry_location, const char* key_name,
                             uint32_t initial_bits)
{
  CRegistry registry;
  registry.Create_Key(REGISTRY_CURRENT_USER, registry_location);
  uint32_t slot = initial_bits;
  bool stored_as_dword = false;
  if (!registry.Read_Dword(key_name, &slot, &stored_as_dword)) {
    slot = initial_bits;
  }
  // Whatever is not yet a REG_DWORD is written at once, so every value exists as
  // one after a start. A good one is left alone: writing it back could undo a
  // change another instance made meanwhile (a second start racing the first).
  if (!stored_as_dword) {
    registry.Write_Dword(key_name, slot);
  }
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
