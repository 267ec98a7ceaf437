#ifndef BOOLVALUE_H
#define BOOLVALUE_H

#include <cstdint>

class CBoolValue {
public:
  CBoolValue() : Value(0) {}
  virtual ~CBoolValue() {}

protected:
  // Kept as read: a boolean is true only when this is exactly 1.
  int32_t Value;
};

#endif
