// The chooser's candidates and the "-CODE" switch, in-process under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "allocationfault.h"
#include "chooser_win.h"
#include "qlmath.h"
#include "scenecode.h"
#include "scenecodecmd_win.h"
#include "scenecodesettings.h"
#include "smartobject.h"

namespace {

SSceneCode Candidate(unsigned int seed)
{
  return Scene_Code_From_Settings(seed, 12);
}

bool Has_Light(const std::vector<unsigned int>& thumb)
{
  for (unsigned int pixel : thumb) {
    if ((pixel & 0xFFFFFFu) != 0)
      return true;
  }
  return false;
}

// Memory that runs out in one candidate fails that one alone: the next is
// drawn, and nothing of the failed one is left behind.
TEST(Chooser, MemoryFailureFailsOneCandidateOnly)
{
  Seed_Random(31337u);
  const unsigned int state = Get_Random_State();
  int failed = 0;
  for (int skip : {0, 2, 6}) {
    SCOPED_TRACE(::testing::Message() << "refused after " << skip << " large allocations");
    std::vector<unsigned int> thumb(5, 1u);
    Arm_Allocation_Fault(256 * 1024, skip);
    const bool good = Make_Candidate_Thumbnail(Candidate(100u + skip), 96, 54, &thumb);
    Disarm_Allocation_Fault();
    if (Refused_Allocations() > 0) {
      ++failed;
      EXPECT_FALSE(good);
      EXPECT_TRUE(thumb.empty());
    }
    EXPECT_EQ(0, CSmartObject::Get_Count());
    EXPECT_EQ(nullptr, wglGetCurrentContext());
    EXPECT_EQ(state, Get_Random_State());

    std::vector<unsigned int> next;
    ASSERT_TRUE(Make_Candidate_Thumbnail(Candidate(200u + skip), 96, 54, &next));
    ASSERT_EQ(96u * 54u, next.size());
    EXPECT_TRUE(Has_Light(next));
  }
  EXPECT_GT(failed, 0) << "no allocation was ever refused";
}

// A candidate is its code's full-size picture scaled down: the same code gives
// the same thumbnail, another seed another one.
TEST(Chooser, ThumbnailIsTheCodesPicture)
{
  std::vector<unsigned int> a;
  std::vector<unsigned int> b;
  std::vector<unsigned int> c;
  ASSERT_TRUE(Make_Candidate_Thumbnail(Candidate(7u), 120, 68, &a));
  ASSERT_TRUE(Make_Candidate_Thumbnail(Candidate(7u), 120, 68, &b));
  ASSERT_TRUE(Make_Candidate_Thumbnail(Candidate(8u), 120, 68, &c));
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(CodeSwitch, FoundAnywhereInAnyCaseQuotedOrNot)
{
  const struct {
    const char* Line;
    bool Found;
    const char* Code;
  } cases[] = {
      {"-CODE 10000-02MT9-CNWDR-JRBZZ-ZZR00-1KC4P", true, "10000-02MT9-CNWDR-JRBZZ-ZZR00-1KC4P"},
      {"-changewallpaper -code\t1kck2 -configure", true, "1kck2"},
      {"-Code \"10000 02MT9 CNWDR\" -x", true, "10000 02MT9 CNWDR"},
      {"-CODE \"unterminated", true, "unterminated"},
      {"-CODE", true, ""},
      {"-CODE   ", true, ""},
      {"", false, ""},
      {"-CHANGEWALLPAPER -CONFIGURE", false, ""},
  };
  for (const auto& c : cases) {
    std::string code = "unchanged";
    EXPECT_EQ(c.Found, Find_Code_Switch(c.Line, &code)) << c.Line;
    if (c.Found) {
      EXPECT_EQ(c.Code, code) << c.Line;
    }
  }
}

}  // namespace
