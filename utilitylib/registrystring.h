/*
 * A text setting held in fixed buffers inside the object, so no text is allocated.
 */
#ifndef REGISTRYSTRING_H
#define REGISTRYSTRING_H

#include "registry.h"

// Texts longer than 499 characters are cut to 499.
class CRegistryString {
public:
  CRegistryString(const char* registry_location, const char* key_name, const char* initial_value);

  // The pointer is valid while the object lives, and its text changes with Set_Value.
  const char* Get_Value() const { return Value; }
  void Set_Value(const char* value);

private:
  char RegistryLocation[MAX_REGISTRY_TEXT_BYTES];
  char KeyName[MAX_REGISTRY_TEXT_BYTES];
  char Value[MAX_REGISTRY_TEXT_BYTES];
  char InitialValue[MAX_REGISTRY_TEXT_BYTES];
};

#endif
