#include "picturetexts.h"

#include <cstdio>
#include <cstdlib>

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

// A whole decimal number from 0 to upper, digits only.
bool Parse_Number(const std::string& text, unsigned long long upper, unsigned long long* value)
{
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const unsigned long long parsed = std::strtoull(text.c_str(), NULL, 10);
  if (parsed > upper)
    return false;
  *value = parsed;
  return true;
}

// Splits text at each separator.
std::vector<std::string> Split(const std::string& text, char separator)
{
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos)
      return parts;
    start = end + 1;
  }
}

// "WIDTHxHEIGHT+LEFT+TOP:SEED:HOUR"
bool Parse_Scene(const std::string& text, SPictureScene* scene)
{
  const std::vector<std::string> fields = Split(text, ':');
  if (fields.size() != 3)
    return false;
  const size_t cross = fields[0].find('x');
  const size_t plus = fields[0].find('+');
  if (cross == std::string::npos || plus == std::string::npos || plus < cross)
    return false;
  const std::vector<std::string> corner = Split(fields[0].substr(plus + 1), '+');
  unsigned long long width = 0;
  unsigned long long height = 0;
  unsigned long long left = 0;
  unsigned long long top = 0;
  unsigned long long seed = 0;
  unsigned long long hour = 0;
  if (corner.size() != 2 ||
      !Parse_Number(fields[0].substr(0, cross), SPAN_LIMITS.MaxSide, &width) ||
      !Parse_Number(fields[0].substr(cross + 1, plus - cross - 1), SPAN_LIMITS.MaxSide, &height) ||
      !Parse_Number(corner[0], SPAN_LIMITS.MaxSide, &left) ||
      !Parse_Number(corner[1], SPAN_LIMITS.MaxSide, &top) ||
      !Parse_Number(fields[1], 0xFFFFFFFFull, &seed) || !Parse_Number(fields[2], 23, &hour) ||
      width == 0 || height == 0) {
    return false;
  }
  scene->Rect = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                 static_cast<int>(height)};
  scene->Origin = {static_cast<unsigned int>(seed), static_cast<int>(hour)};
  return true;
}

bool Overlap(const SScreenRect& a, const SScreenRect& b)
{
  return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
         b.Top < a.Top + a.Height;
}

const char* On_Off(bool value)
{
  return value ? "on" : "off";
}

}  // namespace

std::string Format_Layout_Text(const std::vector<SPictureScene>& scenes)
{
  std::string text;
  for (const SPictureScene& scene : scenes) {
    char part[100];
    std::snprintf(part, sizeof(part), "%dx%d+%d+%d:%u:%d", scene.Rect.Width, scene.Rect.Height,
                  scene.Rect.Left, scene.Rect.Top, scene.Origin.Seed, scene.Origin.Hour);
    text += (text.empty() ? "" : ",") + std::string(part);
  }
  return text;
}

bool Parse_Layout_Text(const std::string& text, std::vector<SPictureScene>* scenes, int* width,
                       int* height, std::string* error)
{
  scenes->clear();
  std::vector<SPictureScene> parsed;
  const std::vector<std::string> parts = Split(text, ',');
  if (parts.size() > static_cast<size_t>(MAX_SPAN_MONITORS)) {
    *error = "more than " + Format_Int(MAX_SPAN_MONITORS) + " scenes";
    return false;
  }
  long long right = 0;
  long long bottom = 0;
  for (const std::string& part : parts) {
    SPictureScene scene;
    if (!Parse_Scene(part, &scene)) {
      *error = "\"" + part +
               "\" is not WIDTHxHEIGHT+LEFT+TOP:SEED:HOUR (sides 1 to 16384, corner from 0, hour "
               "0 to 23)";
      return false;
    }
    for (const SPictureScene& other : parsed) {
      if (Overlap(other.Rect, scene.Rect)) {
        *error = "\"" + part + "\" overlaps an earlier scene";
        return false;
      }
    }
    parsed.push_back(scene);
    const long long scene_right = static_cast<long long>(scene.Rect.Left) + scene.Rect.Width;
    const long long scene_bottom = static_cast<long long>(scene.Rect.Top) + scene.Rect.Height;
    right = scene_right > right ? scene_right : right;
    bottom = scene_bottom > bottom ? scene_bottom : bottom;
  }
  if (right > SPAN_LIMITS.MaxSide || bottom > SPAN_LIMITS.MaxSide ||
      right * bottom > SPAN_LIMITS.MaxPixels) {
    *error = "the picture of " + Format_Int(right) + "x" + Format_Int(bottom) +
             " is larger than 16384 per side or 33554432 pixels";
    return false;
  }
  *scenes = parsed;
  *width = static_cast<int>(right);
  *height = static_cast<int>(bottom);
  return true;
}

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
  if (seed == NULL || hour == NULL || !Parse_Number(*seed, 0xFFFFFFFFull, &seed_value) ||
      !Parse_Number(*hour, 23, &hour_value) || picture->Width <= 0 || picture->Height <= 0) {
    return false;
  }
  picture->Scenes.push_back(
      {{0, 0, picture->Width, picture->Height},
       {static_cast<unsigned int>(seed_value), static_cast<int>(hour_value)}});
  return true;
}

std::string Render_Options_Text(const SPicture& picture)
{
  const SSceneOrigin origin = Primary_Origin(picture);
  const std::string scenes =
      picture.Scenes.size() > 1
          ? "--layout " + Format_Layout_Text(picture.Scenes)
          : "--seed " + Format_Int(origin.Seed) + " --width " + Format_Int(picture.Width) +
                " --height " + Format_Int(picture.Height) + " --hour " + Format_Int(origin.Hour);
  return scenes + " --suns " + Format_Factor(FactorNumSuns.Get_Value()) + " --stars " +
         Format_Factor(FactorNumStars.Get_Value()) + " --nebulae " +
         Format_Factor(FactorNumNebulae.Get_Value()) + " --sun-scheme " +
         Format_Int(SunColorEnum.Get_Value()) + " --nebula-scheme " +
         Format_Int(NebulaColorEnum.Get_Value()) + " --sun-color " +
         Format_Rgb(CustomSunColor.Get_Value()) + " --nebula-color " +
         Format_Rgb(CustomNebulaColor.Get_Value()) + " --flares " +
         On_Off(ShowSunFlare.Get_Value()) + " --dark-patches " +
         On_Off(DarkPatchesInNebulae.Get_Value());
}

std::vector<SPngText> Picture_Texts(const SPicture& picture)
{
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
      {"Render", Render_Options_Text(picture)},
  };
  if (picture.Scenes.size() > 1)
    texts.insert(texts.begin() + 5, {"Layout", Format_Layout_Text(picture.Scenes)});
  return texts;
}
