/*
 * Makes suns with the random generator seeded, so that a test can either work out the expected
 * draws beforehand or check ranges over many draws. CSun::Create_All fills the shared object list
 * with suns and their billboards, while new CSun() gives a single sun to examine directly. The
 * number and colour settings are set before the suns that depend on them are made. A test that
 * creates several batches empties the object list between them, so that the counts start at zero
 * again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "composition.h"
#include "qlmath.h"
#include "scenefixture.h"

namespace {

// Suns need the flare texture's name only to hand it to their billboards.
class Suns : public SceneFixture {
protected:
  void SetUp() override
  {
    SceneFixture::SetUp();
    CSun::TextureId = 1;
  }
};

TEST_F(Suns, TooFewForOneSunMeansNoDraw)
{
  // A factor of 0.002 gives a target of 0 and 0.003 in the next test gives 1, so the two values
  // lie on either side of the step to the first sun.
  FactorNumSuns.Set_Value(0.002f);
  Seed_Random(77);
  const int first = Random_Draw();
  Seed_Random(77);
  CSun::Create_All();
  EXPECT_EQ(0, CSun::TargetCount);
  EXPECT_EQ(0, CSun::Get_Count());
  // Still the first draw of the seed: creating no suns must not use up any random numbers.
  EXPECT_EQ(first, Random_Draw());
}

TEST_F(Suns, TargetOneGivesZeroOrOneSun)
{
  FactorNumSuns.Set_Value(0.003f);
  bool seen[2] = {false, false};
  for (unsigned int seed = 1; seed <= 12; seed++) {
    Seed_Random(seed);
    // An odd first draw gives one sun, an even one none. Peeking uses up that draw, hence the
    // second seeding.
    const int expected = Random_Draw() % 2;
    Seed_Random(seed);
    CSun::Create_All();
    EXPECT_EQ(1, CSun::TargetCount);
    EXPECT_EQ(expected, CSun::Get_Count());
    EXPECT_EQ(expected, CBillboard::Get_Count());
    seen[expected] = true;
    CSmartObjectMgr::Delete_All();
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(Suns, DefaultFactorGivesHalfToAllOfThirty)
{
  for (unsigned int seed = 1; seed <= 10; seed++) {
    Seed_Random(seed);
    CSun::Create_All();
    EXPECT_EQ(30, CSun::TargetCount);
    EXPECT_GE(CSun::Get_Count(), 15);
    EXPECT_LE(CSun::Get_Count(), 30);
    // Each sun stands right behind its billboard in the list.
    for (CSmartObject* p = CSmartObjectMgr::Get_Head(); p != nullptr; p = p->PNext->PNext) {
      ASSERT_NE(nullptr, dynamic_cast<CBillboard3D*>(p));
      // A missing or wrong partner ends the test here, before the loop steps through PNext.
      ASSERT_NE(nullptr, dynamic_cast<CSun*>(p->PNext));
      EXPECT_STREQ("Sun", p->Get_Name());
    }
    CSmartObjectMgr::Delete_All();
  }
}

TEST_F(Suns, PlacedInsideTheViewAndSized)
{
  Seed_Random(3);
  for (int i = 0; i < 500; i++) {
    CSun* sun = new CSun();
    const double depth = -sun->Position.z;
    ASSERT_GE(depth, 1900.0);
    ASSERT_LE(depth, 60000.0);
    // Half the view's height at this depth; a FovY of 90 degrees would make it equal to the depth.
    // The 1e-12 allows for rounding at the edge.
    const double h = std::tan(Degrees_To_Radians(Camera3D.FovY * 0.5)) * depth;
    ASSERT_LE(std::fabs(sun->Position.y), h * (1 + 1e-12));
    ASSERT_LE(std::fabs(sun->Position.x), Camera3D.AspectRatio * h * (1 + 1e-12));
    ASSERT_GE(sun->Size, 905.0);
    ASSERT_LE(sun->Size, 9050.0);
  }
}

TEST_F(Suns, NearSunsFade)
{
  Seed_Random(1);
  CSun* sun = new CSun();
  // Depth and expected alpha, which is depth / 2000 capped at 1: 1950 / 2000 = 0.975.
  const double cases[][2] = {{1950.0, 0.975}, {1900.0, 0.95}, {2000.0, 1.0}, {50000.0, 1.0}};
  for (const auto& c : cases) {
    sun->Position.z = -c[0];
    sun->Update();
    EXPECT_NEAR(c[1], sun->PBillboard->Get_Color().w, 1e-12) << c[0];
    EXPECT_EQ(sun->Position.z, sun->PBillboard->Position.z);
    EXPECT_EQ(sun->Size, sun->PBillboard->Get_Size());
  }
}

TEST_F(Suns, BehindTheEyeDiesWithItsBillboard)
{
  Seed_Random(1);
  CSun* sun = new CSun();
  sun->Position.z = 10.0;
  CSmartObjectMgr::Update_All();
  EXPECT_EQ(0, CSun::Get_Count());
  // The billboard outlives its sun by one update pass, so it is still counted here.
  EXPECT_EQ(1, CBillboard::Get_Count());
  CSmartObjectMgr::Update_All();
  EXPECT_EQ(0, CBillboard::Get_Count());
}

TEST_F(Suns, ChosenColourIsTheCustomColour)
{
  // The lowest byte is red: 0x00 gives 0, 0x80 gives 128 / 255 for green and 0xFF gives 1 for
  // blue.
  CustomSunColor.Set_Value(0x00FF8000);
  SunColorEnum.Set_Value(0);
  CSun::SceneColor = Color_From_Reference(CustomSunColor.Get_Value(), 1.0, 1.0);
  CSun* sun = new CSun();
  EXPECT_EQ(0.0, sun->Color.x);
  EXPECT_EQ(128.0 / 255.0, sun->Color.y);
  EXPECT_EQ(1.0, sun->Color.z);
}

TEST_F(Suns, RandomSchemeSharesOneColourMixtureDrawsEach)
{
  Seed_Random(12);
  SunColorEnum.Set_Value(1);
  CSun::Random_Color();
  CSun* a = new CSun();
  CSun* b = new CSun();
  EXPECT_EQ(a->Color.x, b->Color.x);
  EXPECT_EQ(a->Color.z, b->Color.z);
  SunColorEnum.Set_Value(2);
  CSun* c = new CSun();
  CSun* d = new CSun();
  EXPECT_NE(c->Color.x, d->Color.x);
  for (CSun* s : {a, b, c, d}) {
    EXPECT_GE(s->Color.x + s->Color.y + s->Color.z, 1.5);
    for (double v : {s->Color.x, s->Color.y, s->Color.z}) {
      EXPECT_GE(v, 0.0);
      EXPECT_LE(v, 1.0);
    }
  }
}

// A generator state whose next two draws are 0: red and green 0, a colour that
// could never reach the brightness it needs.
unsigned int Seed_Before_Two_Zero_Draws()
{
  // Inverse of 214013 modulo 2^32, to step the generator back once.
  unsigned int inverse = 1;
  // Newton's iteration: 1 is right in the lowest two bits and each round doubles that, so 32 bits
  // are reached after four rounds and the fifth changes nothing.
  for (int i = 0; i < 5; i++) {
    inverse *= 2u - 214013u * inverse;
  }
  for (unsigned int low = 0; low < 0x20000u; low++) {
    // A draw is bits 16 to 30 of the state. They stay 0 here, which leaves the low 16 bits and bit
    // 31 to try: 0x20000 candidates.
    const unsigned int state1 = (low & 0xFFFFu) | ((low >> 16) << 31);
    const unsigned int state2 = state1 * 214013u + 2531011u;
    if (((state2 >> 16) & 0x7FFFu) == 0) {
      return (state1 - 2531011u) * inverse;
    }
  }
  return 0;
}

TEST_F(Suns, HopelessColourIsDrawnAgain)
{
  const unsigned int seed = Seed_Before_Two_Zero_Draws();
  Seed_Random(seed);
  // These also catch a failed search, as its result 0 does not lead to a zero draw.
  ASSERT_EQ(0, Random_Draw());
  ASSERT_EQ(0, Random_Draw());
  Seed_Random(seed);
  CSun::Random_Color();
  const CVector4& c = CSun::SceneColor;
  EXPECT_GE(c.x + c.y + c.z, 1.5);
  EXPECT_EQ(1.0, c.w);
}

}  // namespace
