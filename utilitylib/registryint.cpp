/*
 * Keeps a signed 32-bit setting in memory, loading it at construction and on Reload and writing
 * changes through to the registry at once.
 */
#include "registryint.h"

#include "qlassert.h"
#include "registrynumeric.h"

CRegistryInt::CRegistryInt(const char* registry_location, const char* key_name,
                           int32_t initial_value)
{
  QL_ASSERT(registry_location != NULL);
  QL_ASSERT(key_name != NULL);
  Copy_Registry_Text(RegistryLocation, registry_location);
  Copy_Registry_Text(KeyName, key_name);
  InitialValue = initial_value;
  // The casts keep the bits: a default of -1 travels as 0xFFFFFFFF and comes back as -1.
  Value = static_cast<int32_t>(
      Load_Registry_Dword(RegistryLocation, KeyName, static_cast<uint32_t>(initial_value)));
}

void CRegistryInt::Set_Value(int32_t value)
{
  Value = value;
  Write_Registry_Dword(RegistryLocation, KeyName, static_cast<uint32_t>(Value));
}

void CRegistryInt::Increment()
{
  // Wraps like the stored 32-bit pattern instead of overflowing.
  Set_Value(static_cast<int32_t>(static_cast<uint32_t>(Value) + 1u));
}

void CRegistryInt::Reload()
{
  // Falls back to InitialValue, not to the current Value, when nothing usable is stored.
  Value = static_cast<int32_t>(
      Load_Registry_Dword(RegistryLocation, KeyName, static_cast<uint32_t>(InitialValue)));
}
