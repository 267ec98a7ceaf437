/*
 * Ties an object's lifetime to the manager's list and to a running count, and gives it its own
 * copy of a name.
 */
#include "smartobject.h"

#include <cstring>

#include "qlassert.h"
#include "smartobjectmgr.h"

int CSmartObject::Count = 0;

CSmartObject::CSmartObject() : PNext(NULL), Position(0.0, 0.0, 0.0), Name(NULL)
{
  CSmartObjectMgr::Add(this);
  Count++;
}

CSmartObject::~CSmartObject()
{
  CSmartObjectMgr::Remove(this);
  delete[] Name;
  Name = NULL;
  Count--;
  QL_ASSERT(Count >= 0);
}

void CSmartObject::Set_Name(const char* text)
{
  QL_ASSERT(text != NULL);
  const size_t length = std::strlen(text);
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length + 1);
  // The old name goes only after the copy is made, so text may be the current Name itself.
  delete[] Name;
  Name = copy;
}
