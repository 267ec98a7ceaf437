#ifndef REGISTRYINT_H
#define REGISTRYINT_H

#include <cstdint>

#include "registry.h"

class CRegistryInt {
public:
  CRegistryInt(const char* registry_location, const char* key_name, int32_t initial_value);

  int32_t Get_Value() const { return Value; }
  void Set_Value(int32_t value);
  void Restore_Default() { Set_Value(InitialValue); }
  // Reads the stored value again: a value edited in the registry counts from now.
  void Reload();
  void Increment();
  // What this process reads until the next change, without writing it: a scene
  // drawn from a code uses its settings, not the user's.
  void Hold_Value(int32_t value) { Value = value; }

private:
  char RegistryLocation[MAX_REGISTRY_TEXT_BYTES];
  char KeyName[MAX_REGISTRY_TEXT_BYTES];
  int32_t Value;
  int32_t InitialValue;
};

#endif
