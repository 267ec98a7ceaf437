/*
 * Links a picture's scenes to the text chunks stored with it. Picture_Texts describes a picture
 * from its scenes and the current settings, with Render_Options_Text supplying the command-line
 * form. Scenes_From_Texts goes the other way and needs the picture's Width and Height set
 * beforehand, because it checks or builds the scene rectangles with them.
 */
#include "picturetexts.h"

#include <cstdlib>

#include "layouttext.h"
#include "renderoptions.h"
#include "deepfield.h"
#include "scenecodesettings.h"
#include "settings.h"

bool Scenes_From_Texts(const std::vector<SPngText>& texts, SPicture* picture)
{
  picture->Scenes.clear();
  picture->Style = PICTURE_SINGLE;
  const std::string* layout = Find_Png_Text(texts, "Layout");
  if (layout != NULL) {
    std::vector<SPictureScene> scenes;
    int width = 0;
    int height = 0;
    std::string error;
    // A layout that is present but does not parse or fit ends in false; Seed and Hour are not
    // tried instead. Scenes was emptied above, so nothing half-read remains.
    if (!Parse_Layout_Text(*layout, &scenes, &width, &height, &error) || width != picture->Width ||
        height != picture->Height) {
      return false;
    }
    picture->Scenes = scenes;
    picture->Style = scenes.size() > 1 ? PICTURE_SPAN : PICTURE_SINGLE;
    return true;
  }
  const std::string* seed = Find_Png_Text(texts, "Seed");
  const std::string* hour = Find_Png_Text(texts, "Hour");
  unsigned long long seed_value = 0;
  unsigned long long hour_value = 0;
  if (seed == NULL || hour == NULL || !Parse_Decimal(*seed, 0xFFFFFFFFull, &seed_value) ||
      !Parse_Decimal(*hour, 23, &hour_value) || picture->Width <= 0 || picture->Height <= 0) {
    return false;
  }
  picture->Scenes.push_back(
      {{0, 0, picture->Width, picture->Height},
       {static_cast<unsigned int>(seed_value), static_cast<int>(hour_value)}});
  return true;
}

std::string Render_Options_Text(const SPicture& picture)
{
  SRenderOptions options;
  // A layout carries a seed and hour for each scene, so the single Seed and Hour options are set
  // in the other branch alone.
  if (picture.Scenes.size() > 1) {
    options.Layout = picture.Scenes;
    options.OneSky = picture.OneSky;
  } else {
    const SSceneOrigin origin = Primary_Origin(picture);
    options.Seed = origin.Seed;
    options.Hour = origin.Hour;
  }
  options.Width = picture.Width;
  options.Height = picture.Height;
  return Render_Text(options);
}

std::vector<SPngText> Picture_Texts(const SPicture& picture)
{
  // A picture without scenes gets seed 0 and hour 0 here, and the same zeroes go into the scene
  // code.
  const SSceneOrigin origin = Primary_Origin(picture);
  std::vector<SPngText> texts = {
      {"Software", "Skyloom"},
      {"Seed", Format_Int(origin.Seed)},
      {"Width", Format_Int(picture.Width)},
      {"Height", Format_Int(picture.Height)},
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
      {"SceneStyle", Format_Int(Scene_Style())},
      {"FactorNumGalaxies", Format_Factor(Galaxy_Factor())},
      {"Render", Render_Options_Text(picture)},
      {"Code", Encode_Scene_Code(Scene_Code_From_Settings(origin.Seed, origin.Hour))},
  };
  if (picture.OneSky) {
    texts.push_back({"Projection", "one-sky"});
  }
  // Position 5 is just behind Software, Seed, Width, Height and Hour. Adding or removing an entry
  // among those five means changing this number.
  if (picture.Scenes.size() > 1)
    texts.insert(texts.begin() + 5, {"Layout", Format_Layout_Text(picture.Scenes)});
  return texts;
}
