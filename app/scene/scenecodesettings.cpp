/*
 * Carries the live scene settings into a scene code and, the other way, makes the settings read as
 * a code's values while a CSceneCodeScope lives. The scope first takes down the current settings,
 * generator state and hour, then puts the clamped code in their place. Its destructor sends the
 * old values back through the same Hold_Scene_Settings.
 */
#include "scenecodesettings.h"

#include "deepfield.h"
#include "localhour.h"
#include "qlmath.h"
#include "settings.h"

namespace {

static_assert(SCENE_CODE_LOOKS == SCENE_STYLE_TELESCOPE + 1, "a code carries every look");

// Folds every setting outside 0..2 into 3: both -1 and 7 become 3, while 2 stays 2. The folded
// number cannot be got back from a code.
int Code_Scheme(int setting)
{
  return setting >= 0 && setting < SCENE_CODE_OTHER_SCHEME ? setting : SCENE_CODE_OTHER_SCHEME;
}

// Factors and schemes come apart from the code because an SSceneCode holds them only coarsely: a
// factor of 0.12345 restored from its steps would come back as 0.123. The order in factors is
// suns, stars, nebulae, galaxies, as both callers fill it.
void Hold_Scene_Settings(const SSceneCode& code, const float* factors, int sun_scheme,
                         int nebula_scheme)
{
  SceneStyle.Hold_Value(code.Look);
  FactorNumSuns.Hold_Value(factors[0]);
  FactorNumStars.Hold_Value(factors[1]);
  FactorNumNebulae.Hold_Value(factors[2]);
  FactorNumGalaxies.Hold_Value(factors[3]);
  SunColorEnum.Hold_Value(sun_scheme);
  NebulaColorEnum.Hold_Value(nebula_scheme);
  CustomSunColor.Hold_Value(static_cast<int32_t>(code.SunColor));
  CustomNebulaColor.Hold_Value(static_cast<int32_t>(code.NebulaColor));
  ShowSunFlare.Hold_Value(code.Flares);
  DarkPatchesInNebulae.Hold_Value(code.DarkPatches);
}

}  // namespace

SSceneCode Scene_Code_From_Settings(unsigned int seed, int hour)
{
  SSceneCode code;
  code.Look = SceneStyle.Get_Value();
  code.Seed = seed;
  code.Hour = hour;
  code.Suns = Factor_To_Code_Steps(FactorNumSuns.Get_Value());
  code.Stars = Factor_To_Code_Steps(FactorNumStars.Get_Value());
  code.Nebulae = Factor_To_Code_Steps(FactorNumNebulae.Get_Value());
  code.Galaxies = Factor_To_Code_Steps(FactorNumGalaxies.Get_Value());
  code.SunScheme = Code_Scheme(SunColorEnum.Get_Value());
  code.NebulaScheme = Code_Scheme(NebulaColorEnum.Get_Value());
  code.SunColor = static_cast<unsigned int>(CustomSunColor.Get_Value());
  code.NebulaColor = static_cast<unsigned int>(CustomNebulaColor.Get_Value());
  code.Flares = ShowSunFlare.Get_Value();
  code.DarkPatches = DarkPatchesInNebulae.Get_Value();
  return Clamp_Scene_Code(code);
}

CSceneCodeScope::CSceneCodeScope(const SSceneCode& code)
{
  // Only part of Saved is filled; the factors, schemes, state and hour have exact members of their
  // own. All must be read before the first hold below replaces them.
  Saved.Look = SceneStyle.Get_Value();
  Saved.SunColor = static_cast<unsigned int>(CustomSunColor.Get_Value());
  Saved.NebulaColor = static_cast<unsigned int>(CustomNebulaColor.Get_Value());
  Saved.Flares = ShowSunFlare.Get_Value();
  Saved.DarkPatches = DarkPatchesInNebulae.Get_Value();
  SavedFactors[0] = FactorNumSuns.Get_Value();
  SavedFactors[1] = FactorNumStars.Get_Value();
  SavedFactors[2] = FactorNumNebulae.Get_Value();
  SavedFactors[3] = FactorNumGalaxies.Get_Value();
  SavedSunScheme = SunColorEnum.Get_Value();
  SavedNebulaScheme = NebulaColorEnum.Get_Value();
  SavedState = Get_Random_State();
  SavedHour = Fixed_Local_Hour();

  const SSceneCode clamped = Clamp_Scene_Code(code);
  const float factors[4] = {Code_Steps_To_Factor(clamped.Suns), Code_Steps_To_Factor(clamped.Stars),
                            Code_Steps_To_Factor(clamped.Nebulae),
                            Code_Steps_To_Factor(clamped.Galaxies)};
  // Scheme 3 ("another value") is held as 3, which the scene treats like any
  // value outside 0..2.
  Hold_Scene_Settings(clamped, factors, clamped.SunScheme, clamped.NebulaScheme);
  Fix_Local_Hour(clamped.Hour);
  Seed_Random(clamped.Seed);
}

CSceneCodeScope::~CSceneCodeScope()
{
  Hold_Scene_Settings(Saved, SavedFactors, SavedSunScheme, SavedNebulaScheme);
  Fix_Local_Hour(SavedHour);
  Seed_Random(SavedState);
}
