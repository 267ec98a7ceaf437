#ifndef REGISTRYBOOL_H
#define REGISTRYBOOL_H

#include "boolvalue.h"
#include "registry.h"

class CRegistryBool : public CBoolValue {
public:
  CRegistryBool(const char* registry_location, const char* key_name, bool initial_value);
  ~CRegistryBool() override {}

  bool Get_Value() const { return Value == 1; }
  void Set_Value(bool value);
  void Restore_Default() { Set_Value(InitialValue); }
  // Reads the stored value again: a value edited in the registry counts from now.
  void Reload();
  // What this process reads until the next change, without writing it: a scene
  // drawn from a code uses its settings, not the user's.
  void Hold_Value(bool value) { Value = value ? 1 : 0; }

private:
  char RegistryLocation[MAX_REGISTRY_TEXT_BYTES];
  char KeyName[MAX_REGISTRY_TEXT_BYTES];
  bool InitialValue;
};

#endif
