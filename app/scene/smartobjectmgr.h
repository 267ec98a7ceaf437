#ifndef SMARTOBJECTMGR_H
#define SMARTOBJECTMGR_H

class CSmartObject;

// The process-wide list of live scene objects, newest first.
class CSmartObjectMgr {
public:
  static void Add(CSmartObject* p_object);
  // Unlinks an object that is still listed; called by every object's destructor,
  // so one whose construction failed half-way leaves no dangling entry.
  static void Remove(CSmartObject* p_object);
  static void Update_All();
  static void Draw_3D_All();
  static void Draw_2D_All();
  static void Delete_All();
  static CSmartObject* Get_Head() { return PHead; }

private:
  static CSmartObject* PHead;
};

#endif
