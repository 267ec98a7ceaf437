/*
 * Keeps an on/off setting as a number in memory, loading it at construction and on Reload and
 * storing changes made through Set_Value.
 */
#include "registrybool.h"

#include "qlassert.h"
#include "registrynumeric.h"

CRegistryBool::CRegistryBool(const char* registry_location, const char* key_name,
                             bool initial_value)
{
  QL_ASSERT(registry_location != NULL);
  QL_ASSERT(key_name != NULL);
  Copy_Registry_Text(RegistryLocation, registry_location);
  Copy_Registry_Text(KeyName, key_name);
  InitialValue = initial_value;
  // The loaded number is kept as it is; Get_Value takes only 1 as true, so a stored 2 reads as
  // false.
  Value =
      static_cast<int32_t>(Load_Registry_Dword(RegistryLocation, KeyName, initial_value ? 1u : 0u));
}

void CRegistryBool::Set_Value(bool value)
{
  Value = value ? 1 : 0;
  Write_Registry_Dword(RegistryLocation, KeyName, static_cast<uint32_t>(Value));
}

void CRegistryBool::Reload()
{
  Value =
      static_cast<int32_t>(Load_Registry_Dword(RegistryLocation, KeyName, InitialValue ? 1u : 0u));
}
