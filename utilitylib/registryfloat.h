#ifndef REGISTRYFLOAT_H
#define REGISTRYFLOAT_H

#include "registry.h"

// Stored as a REG_DWORD holding the single-precision bit pattern.
class CRegistryFloat {
public:
  CRegistryFloat(const char* registry_location, const char* key_name, float initial_value);

  float Get_Value() const { return Value; }
  void Set_Value(float value);
  void Restore_Default() { Set_Value(InitialValue); }
  // What this process reads until the next change, without writing it: a scene
  // drawn from a code uses its settings, not the user's.
  void Hold_Value(float value) { Value = value; }

private:
  char RegistryLocation[MAX_REGISTRY_TEXT_BYTES];
  char KeyName[MAX_REGISTRY_TEXT_BYTES];
  float Value;
  float InitialValue;
};

#endif
