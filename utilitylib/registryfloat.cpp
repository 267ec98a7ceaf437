/*
 * Carries a float through the shared 32-bit load and write by copying its bits, never converting
 * its number.
 */
#include "registryfloat.h"

#include <cstring>

#include "qlassert.h"
#include "registrynumeric.h"

namespace {

// Through memcpy 1.0f becomes 0x3F800000; a cast would give 1 and lose any fraction.
uint32_t Bits_Of(float value)
{
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof(bits));
  return bits;
}

}  // namespace

CRegistryFloat::CRegistryFloat(const char* registry_location, const char* key_name,
                               float initial_value)
{
  QL_ASSERT(registry_location != NULL);
  QL_ASSERT(key_name != NULL);
  Copy_Registry_Text(RegistryLocation, registry_location);
  Copy_Registry_Text(KeyName, key_name);
  InitialValue = initial_value;
  const uint32_t bits = Load_Registry_Dword(RegistryLocation, KeyName, Bits_Of(initial_value));
  // Any stored pattern is accepted, even one that is not a finite number.
  std::memcpy(&Value, &bits, sizeof(Value));
}

void CRegistryFloat::Set_Value(float value)
{
  Value = value;
  Write_Registry_Dword(RegistryLocation, KeyName, Bits_Of(Value));
}
