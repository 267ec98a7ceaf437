/*
 * Checks the order in which the object manager visits, deletes and accepts objects. Probes join
 * the manager's list at its head on construction and append a letter pair to a shared log for each
 * call they get, so one string comparison pins down the calls and their order. The fixture empties
 * the log before a test and the list after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "smartobject.h"
#include "smartobjectmgr.h"

namespace {

// Destructors write here too, so the fixture's final Delete_All leaves text behind that the next
// SetUp has to clear.
std::string Log;

// Records each pass's visits; can die on request and spawn a child while updating.
class CProbe : public CSmartObject {
public:
  explicit CProbe(char label, bool dead = false) : Label(label), Dead(dead) {}
  ~CProbe() override { Log += std::string("~") + Label; }
  void Draw_3D() override { Log += std::string("3") + Label; }
  void Draw_2D() override { Log += std::string("2") + Label; }
  void Render() override { Log += std::string("R") + Label; }
  void Update() override
  {
    Log += std::string("u") + Label;
    if (SpawnOnUpdate) {
      // Cleared before the child is made, so one request gives one child. The pointer is not kept,
      // because the constructor hands the child to the manager, which deletes it later.
      SpawnOnUpdate = false;
      new CProbe('N');
    }
  }
  bool Is_Dead() override
  {
    Log += std::string("d") + Label;
    return Dead;
  }
  char Label;
  bool Dead;
  bool SpawnOnUpdate = false;
};

class SmartObjectMgr : public ::testing::Test {
protected:
  void SetUp() override { Log.clear(); }
  void TearDown() override
  {
    CSmartObjectMgr::Delete_All();
    EXPECT_EQ(0, CSmartObject::Get_Count());
  }
};

TEST_F(SmartObjectMgr, EmptyListPassesDoNothing)
{
  CSmartObjectMgr::Update_All();
  CSmartObjectMgr::Draw_3D_All();
  CSmartObjectMgr::Draw_2D_All();
  CSmartObjectMgr::Delete_All();
  EXPECT_EQ("", Log);
  EXPECT_EQ(0, CSmartObject::Get_Count());
  EXPECT_EQ(nullptr, CSmartObjectMgr::Get_Head());
}

// Comparing the whole log also shows what is absent: an R would betray a Render call, and a d
// after the last clear would show Delete_All asking Is_Dead.
TEST_F(SmartObjectMgr, PassesVisitNewestFirstAndNeverRender)
{
  new CProbe('A');
  new CProbe('B');
  new CProbe('C');
  EXPECT_EQ(3, CSmartObject::Get_Count());
  CSmartObjectMgr::Update_All();
  EXPECT_EQ("uCdCuBdBuAdA", Log);
  Log.clear();
  CSmartObjectMgr::Draw_3D_All();
  CSmartObjectMgr::Draw_2D_All();
  EXPECT_EQ("3C3B3A2C2B2A", Log);
  Log.clear();
  CSmartObjectMgr::Delete_All();
  EXPECT_EQ("~C~B~A", Log);
  EXPECT_EQ(0, CSmartObject::Get_Count());
}

struct SRemovalCase {
  const char* Name;
  bool DeadA, DeadB, DeadC;
  const char* Survivors;  // in list order after one update pass
};

// The parameter comes in through WithParamInterface, because TestWithParam would add a second
// ::testing::Test base beside the one from SmartObjectMgr.
class SmartObjectRemoval : public SmartObjectMgr,
                           public ::testing::WithParamInterface<SRemovalCase> {};

TEST_P(SmartObjectRemoval, OnePassRemovesExactlyTheDead)
{
  const SRemovalCase& c = GetParam();
  new CProbe('A', c.DeadA);
  new CProbe('B', c.DeadB);
  new CProbe('C', c.DeadC);
  CSmartObjectMgr::Update_All();
  std::string survivors;
  for (CSmartObject* p = CSmartObjectMgr::Get_Head(); p != nullptr; p = p->PNext) {
    // The cast holds because every object in the list is a CProbe here.
    survivors += static_cast<CProbe*>(p)->Label;
  }
  EXPECT_EQ(c.Survivors, survivors);
  EXPECT_EQ(static_cast<int>(survivors.size()), CSmartObject::Get_Count());
  // Every object was updated and asked exactly once, the dead deleted right after.
  std::string expected;
  // Labels run in list order, newest first. With C dead the log must read uCdC~CuBdBuAdA: the
  // deletion comes before the next object's update, so the pass must not need C to find B.
  for (char label : std::string("CBA")) {
    const bool dead = label == 'A' ? c.DeadA : label == 'B' ? c.DeadB : c.DeadC;
    expected += std::string("u") + label + "d" + label + (dead ? std::string("~") + label : "");
  }
  EXPECT_EQ(expected, Log);
}

// Head, Middle and Tail are places in the list, not in creation order: C is made last and so is
// the head. The names become test name suffixes and must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, SmartObjectRemoval,
                         ::testing::Values(SRemovalCase{"None", false, false, false, "CBA"},
                                           SRemovalCase{"Head", false, false, true, "BA"},
                                           SRemovalCase{"Middle", false, true, false, "CA"},
                                           SRemovalCase{"Tail", true, false, false, "CB"},
                                           SRemovalCase{"HeadAndTail", true, false, true, "B"},
                                           SRemovalCase{"All", true, true, true, ""}),
                         [](const ::testing::TestParamInfo<SRemovalCase>& info) {
                           return info.param.Name;
                         });

TEST_F(SmartObjectMgr, ObjectCreatedDuringUpdateWaitsForTheNextPass)
{
  new CProbe('A');
  CProbe* b = new CProbe('B');
  b->SpawnOnUpdate = true;
  // B is visited after the head C; N is created then and goes before C.
  new CProbe('C');
  CSmartObjectMgr::Update_All();
  // The list is now N, C, B, A, but the pass already stood at B, so N has no entry; the next pass
  // starts with it.
  EXPECT_EQ("uCdCuBdBuAdA", Log);
  EXPECT_EQ(4, CSmartObject::Get_Count());
  Log.clear();
  CSmartObjectMgr::Update_All();
  EXPECT_EQ("uNdNuCdCuBdBuAdA", Log);
}

TEST_F(SmartObjectMgr, NameIsACopy)
{
  char text[] = "Sun";
  CProbe* p = new CProbe('A');
  p->Set_Name(text);
  // Changing the caller's buffer would show through if the object had kept the pointer.
  text[0] = 'X';
  EXPECT_STREQ("Sun", p->Get_Name());
}

#ifndef _WIN32
TEST(SmartObjectMgrDeath, NullObjectIsRefused)
{
  EXPECT_EXIT(CSmartObjectMgr::Add(nullptr), ::testing::ExitedWithCode(1),
              "Assert: p_object != NULL");
}
#endif

}  // namespace
