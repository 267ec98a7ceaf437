#include <gtest/gtest.h>

#include "localhour.h"
#include "qlmath.h"
#include "scenecodesettings.h"
#include "settings.h"

namespace {

TEST(SceneCodeSettings, CodeOfTheSettingsAsTheyAre)
{
  FactorNumStars.Set_Value(0.5f);
  SunColorEnum.Set_Value(7);  // edited by hand: "another value"
  CustomNebulaColor.Set_Value(0x00332211);
  const SSceneCode code = Scene_Code_From_Settings(1234u, 21);
  EXPECT_EQ(1234u, code.Seed);
  EXPECT_EQ(21, code.Hour);
  EXPECT_EQ(150, code.Suns);
  EXPECT_EQ(500, code.Stars);
  EXPECT_EQ(220, code.Nebulae);
  EXPECT_EQ(3, code.SunScheme);
  EXPECT_EQ(2, code.NebulaScheme);
  EXPECT_EQ(0x332211u, code.NebulaColor);
  EXPECT_TRUE(code.Flares);
  FactorNumStars.Restore_Default();
  SunColorEnum.Restore_Default();
  CustomNebulaColor.Restore_Default();
}

// The stored look as the scene reads it: 0, 1 and 2 are themselves, anything
// else (edited by hand, or from a newer version) draws classic and says so.
TEST(SceneCodeSettings, CodeCarriesTheLookThatIsDrawn)
{
  const struct {
    int Stored;
    int Look;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {2147483647, 0}};
  for (const auto& c : cases) {
    SceneStyle.Set_Value(c.Stored);
    EXPECT_EQ(c.Look, Scene_Code_From_Settings(5u, 12).Look) << c.Stored;
  }
  SceneStyle.Restore_Default();

  // A telescope code is held as SceneStyle 2 while it draws, and the stored look comes back.
  SceneStyle.Set_Value(1);
  SSceneCode code = Scene_Code_From_Settings(5u, 12);
  code.Look = 2;
  {
    CSceneCodeScope scope(code);
    EXPECT_EQ(2, SceneStyle.Get_Value());
    EXPECT_TRUE(Scene_Code_From_Settings(5u, 12) == code);
  }
  EXPECT_EQ(1, SceneStyle.Get_Value());
  SceneStyle.Restore_Default();
}

// Drawing a code uses its settings, hour and seed, and leaves the user's
// settings (also those stored), the hour and the program's sequence as they were.
TEST(SceneCodeSettings, ScopeHoldsTheCodeAndGivesEverythingBack)
{
  Seed_Random(777u);
  Random_Draw();
  const unsigned int state = Get_Random_State();
  SSceneCode code;
  code.Look = 1;
  code.Seed = 99u;
  code.Hour = 3;
  code.Suns = 1000;
  code.Stars = 1;
  code.Nebulae = 0;
  code.Galaxies = 640;
  code.SunScheme = 1;
  code.NebulaScheme = 0;
  code.SunColor = 0x0000FF;
  code.NebulaColor = 0x00FF00;
  code.Flares = false;
  code.DarkPatches = false;
  {
    CSceneCodeScope scope(code);
    EXPECT_EQ(99u, Get_Random_State());
    EXPECT_EQ(3, Get_Local_Hour());
    EXPECT_EQ(1, SceneStyle.Get_Value());
    EXPECT_EQ(1.0f, FactorNumSuns.Get_Value());
    EXPECT_EQ(0.001f, FactorNumStars.Get_Value());
    EXPECT_EQ(0.0f, FactorNumNebulae.Get_Value());
    EXPECT_EQ(0.64f, FactorNumGalaxies.Get_Value());
    EXPECT_EQ(1, SunColorEnum.Get_Value());
    EXPECT_EQ(0, NebulaColorEnum.Get_Value());
    EXPECT_EQ(0x0000FF, CustomSunColor.Get_Value());
    EXPECT_EQ(0x00FF00, CustomNebulaColor.Get_Value());
    EXPECT_FALSE(ShowSunFlare.Get_Value());
    EXPECT_FALSE(DarkPatchesInNebulae.Get_Value());
    EXPECT_TRUE(Scene_Code_From_Settings(99u, 3) == code);
    // The store still holds the user's values: a fresh object loads them.
    CRegistryFloat stored_suns(SKYLOOM_REGISTRY_KEY, "FactorNumSuns", 0.5f);
    EXPECT_EQ(0.15f, stored_suns.Get_Value());
    CRegistryBool stored_flares(SKYLOOM_REGISTRY_KEY, "ShowSunFlare", false);
    EXPECT_TRUE(stored_flares.Get_Value());
    Random_Draw();
  }
  EXPECT_EQ(state, Get_Random_State());
  EXPECT_EQ(-1, Fixed_Local_Hour());
  EXPECT_EQ(0, SceneStyle.Get_Value());
  EXPECT_EQ(0.15f, FactorNumSuns.Get_Value());
  EXPECT_EQ(0.35f, FactorNumStars.Get_Value());
  EXPECT_EQ(0.22f, FactorNumNebulae.Get_Value());
  EXPECT_EQ(0.3f, FactorNumGalaxies.Get_Value());
  EXPECT_EQ(0, SunColorEnum.Get_Value());
  EXPECT_EQ(2, NebulaColorEnum.Get_Value());
  EXPECT_EQ(0xFFFFFF, CustomSunColor.Get_Value());
  EXPECT_EQ(0x660000, CustomNebulaColor.Get_Value());
  EXPECT_TRUE(ShowSunFlare.Get_Value());
  EXPECT_TRUE(DarkPatchesInNebulae.Get_Value());

  // A fixed hour (the renderer's --hour) stays fixed.
  Fix_Local_Hour(17);
  {
    CSceneCodeScope scope(code);
  }
  EXPECT_EQ(17, Fixed_Local_Hour());
  Fix_Local_Hour(-1);
}

}  // namespace
