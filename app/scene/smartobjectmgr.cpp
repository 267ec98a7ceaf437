/*
 * Keeps the scene objects in a singly linked list threaded through their own PNext, so adding is
 * immediate and removing may walk the list. Update_All unlinks a dead object itself, while
 * Delete_All relies on the destructor to move PHead on.
 */
#include "smartobjectmgr.h"

#include "qlassert.h"
#include "smartobject.h"

CSmartObject* CSmartObjectMgr::PHead = NULL;

void CSmartObjectMgr::Add(CSmartObject* p_object)
{
  QL_ASSERT(p_object != NULL);
  p_object->PNext = PHead;
  PHead = p_object;
}

// An object that is not listed changes nothing here. Update_All depends on that, as its dead
// objects are already unlinked when their destructor calls this.
void CSmartObjectMgr::Remove(CSmartObject* p_object)
{
  if (PHead == p_object) {
    PHead = p_object->PNext;
    return;
  }
  for (CSmartObject* p_previous = PHead; p_previous != NULL; p_previous = p_previous->PNext) {
    if (p_previous->PNext == p_object) {
      p_previous->PNext = p_object->PNext;
      return;
    }
  }
}

void CSmartObjectMgr::Update_All()
{
  CSmartObject* p_previous = NULL;
  CSmartObject* p_current = PHead;
  while (p_current != NULL) {
    // Read before the calls: an object created now goes to the head and is not
    // visited by this pass.
    CSmartObject* p_next = p_current->PNext;
    // p_next must outlive both calls below; an Update that deleted the neighbour would send the
    // pass into freed memory.
    p_current->Update();
    if (p_current->Is_Dead()) {
      if (p_previous == NULL) {
        QL_ASSERT(PHead == p_current);
        PHead = p_next;
      } else {
        p_previous->PNext = p_next;
      }
      delete p_current;
    } else {
      // Advances only past survivors: if A lives and B and C die, A ends up linked straight to D.
      p_previous = p_current;
    }
    p_current = p_next;
  }
}

void CSmartObjectMgr::Draw_3D_All()
{
  for (CSmartObject* p_object = PHead; p_object != NULL; p_object = p_object->PNext) {
    p_object->Draw_3D();
  }
}

void CSmartObjectMgr::Draw_2D_All()
{
  for (CSmartObject* p_object = PHead; p_object != NULL; p_object = p_object->PNext) {
    p_object->Draw_2D();
  }
}

void CSmartObjectMgr::Delete_All()
{
  // Each object leaves the list as it goes.
  while (PHead != NULL) {
    delete PHead;
  }
}
