#ifndef SMARTOBJECT_H
#define SMARTOBJECT_H

#include "vector3.h"

// Base of every scene object. The constructor hands the object to the manager,
// which owns it from then on and is the only code that deletes it.
class CSmartObject {
public:
  CSmartObject();
  virtual ~CSmartObject();
  CSmartObject(const CSmartObject&) = delete;
  CSmartObject& operator=(const CSmartObject&) = delete;

  virtual void Draw_3D() {}
  // Only an owner calls this, on the object it owns; the manager never does.
  virtual void Render() {}
  virtual void Draw_2D() {}
  virtual void Update() {}
  virtual bool Is_Dead() { return false; }

  void Set_Name(const char* text);
  const char* Get_Name() const { return Name; }

  static int Get_Count() { return Count; }

  CSmartObject* PNext;
  CVector3 Position;

private:
  char* Name;
  static int Count;
};

#endif
