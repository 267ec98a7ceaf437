/*
 * Passes the raw registry calls on to the in-process store, copying type and bytes unchanged. A
 * failed read returns before the caller's value is touched.
 */
#include "rawregistry.h"

#include "registrystore.h"

void Raw_Delete_Key(const std::string& key_path)
{
  Store_Delete_Key(key_path);
}

void Raw_Plant(const std::string& key_path, const std::string& name, const SRawValue& value)
{
  SStoredValue stored;
  stored.Type = value.Type;
  stored.Data = value.Data;
  Store_Set(key_path, name, stored);
}

bool Raw_Read(const std::string& key_path, const std::string& name, SRawValue* value)
{
  SStoredValue stored;
  if (!Store_Get(key_path, name, &stored)) {
    return false;
  }
  value->Type = stored.Type;
  value->Data = stored.Data;
  return true;
}
