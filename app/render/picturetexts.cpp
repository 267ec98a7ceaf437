#include "picturetexts.h"

#include <cstdio>

#include "scenecodesettings.h"
#include "settings.h"

namespace {

std::string Format_Int(long long value)
{
  char text[32];
  std::snprintf(text, sizeof(text), "%lld", value);
  return text;
}

// Nine significant digits give back the same float.
std::string Format_Factor(float value)
{
  char text[32];
  std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
  return text;
}

// A Windows colour reference 0x00BBGGRR as people write colours: RRGGBB.
std::string Format_Rgb(int color_reference)
{
  const unsigned int reference = static_cast<unsigned int>(color_reference);
  char text[16];
  std::snprintf(text, sizeof(text), "%02X%02X%02X", reference & 0xFFu, (reference >> 8) & 0xFFu,
                (reference >> 16) & 0xFFu);
  return text;
}

const char* On_Off(bool value)
{
  return value ? "on" : "off";
}

}  // namespace

std::string Render_Options_Text(const SSceneOrigin& origin, int width, int height)
{
  return "--seed " + Format_Int(origin.Seed) + " --width " + Format_Int(width) + " --height " +
         Format_Int(height) + " --hour " + Format_Int(origin.Hour) + " --suns " +
         Format_Factor(FactorNumSuns.Get_Value()) + " --stars " +
         Format_Factor(FactorNumStars.Get_Value()) + " --nebulae " +
         Format_Factor(FactorNumNebulae.Get_Value()) + " --sun-scheme " +
         Format_Int(SunColorEnum.Get_Value()) + " --nebula-scheme " +
         Format_Int(NebulaColorEnum.Get_Value()) + " --sun-color " +
         Format_Rgb(CustomSunColor.Get_Value()) + " --nebula-color " +
         Format_Rgb(CustomNebulaColor.Get_Value()) + " --flares " +
         On_Off(ShowSunFlare.Get_Value()) + " --dark-patches " +
         On_Off(DarkPatchesInNebulae.Get_Value());
}

std::vector<SPngText> Picture_Texts(const SSceneOrigin& origin, int width, int height)
{
  return {
      {"Software", "Skyloom"},
      {"Seed", Format_Int(origin.Seed)},
      {"Width", Format_Int(width)},
      {"Height", Format_Int(height)},
      {"Hour", Format_Int(origin.Hour)},
      {"FactorNumSuns", Format_Factor(FactorNumSuns.Get_Value())},
      {"FactorNumStars", Format_Factor(FactorNumStars.Get_Value())},
      {"FactorNumNebulae", Format_Factor(FactorNumNebulae.Get_Value())},
      {"SunColorEnum", Format_Int(SunColorEnum.Get_Value())},
      {"NebulaColorEnum", Format_Int(NebulaColorEnum.Get_Value())},
      {"CustomSunColor", Format_Int(CustomSunColor.Get_Value())},
      {"CustomNebulaColor", Format_Int(CustomNebulaColor.Get_Value())},
      {"ShowSunFlare", Format_Int(ShowSunFlare.Get_Value() ? 1 : 0)},
      {"DarkPatchesInNebulae", Format_Int(DarkPatchesInNebulae.Get_Value() ? 1 : 0)},
      {"Render", Render_Options_Text(origin, width, height)},
      {"Code", Encode_Scene_Code(Scene_Code_From_Settings(origin.Seed, origin.Hour))},
  };
}
