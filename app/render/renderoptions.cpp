/*
 * Turns the renderer's command line into an SRenderOptions plus changes to the global scene
 * settings, and writes those same choices back as usage text and as a reusable option string. The
 * OPTIONS table drives all three: the parser finds a row by name, Read_Value converts the text by
 * the row's kind, and the row's Set stores it. Checks on how options combine run only after the
 * whole command line is read, because options may come in either order. Render_Text walks the same
 * rows and reads the settings objects at the moment of the call.
 */
#include "renderoptions.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "deepfield.h"
#include "hdrfile.h"
#include "layouttext.h"
#include "scenecode.h"
#include "settings.h"

// A long long needs at most 19 digits and a sign, so 32 characters hold any value with its
// terminator.
std::string Format_Int(long long value)
{
  char text[32];
  std::snprintf(text, sizeof(text), "%lld", value);
  return text;
}

// The text is that of the stored float, not of what was typed: 0.25 stays "0.25", but 0.15 has no
// exact float and is written "0.150000006", which Parse_Factor turns back into the same float.
std::string Format_Factor(float value)
{
  char text[32];
  std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
  return text;
}

namespace {

std::string Format_Whole(unsigned long long value)
{
  char text[32];
  std::snprintf(text, sizeof(text), "%llu", value);
  return text;
}

// A Windows colour reference 0x00BBGGRR as people write colours: RRGGBB.
std::string Format_Rgb(int color_reference)
{
  // Unsigned, so that the shifts work on plain bits. Red is the lowest byte and is written first:
  // 0x00660000 has red 00, green 00 and blue 66, and gives "000066".
  const unsigned int reference = static_cast<unsigned int>(color_reference);
  char text[16];
  std::snprintf(text, sizeof(text), "%02X%02X%02X", reference & 0xFFu, (reference >> 8) & 0xFFu,
                (reference >> 16) & 0xFFu);
  return text;
}

// Seventeen significant digits give back the same double.
std::string Format_Degrees(double value)
{
  char text[40];
  std::snprintf(text, sizeof(text), "%.17g", value);
  return text;
}

std::string On_Off(bool value)
{
  return value ? "on" : "off";
}

// Whole decimal numbers only: no sign, spaces or other bases.
bool Parse_Whole(const char* text, unsigned long long lower, unsigned long long upper,
                 unsigned long long* value)
{
  // strtoull itself would skip leading spaces and accept a sign, turning "-1" into a huge number.
  // Requiring a digit first rules that out, and empty text fails here too.
  if (text[0] < '0' || text[0] > '9') {
    return false;
  }
  // strtoull sets errno on overflow but does not clear it on success, so an error left by an
  // earlier call would otherwise reject a good number.
  errno = 0;
  char* end = nullptr;
  const unsigned long long parsed = std::strtoull(text, &end, 10);
  // The check of *end rejects trailing characters, as in "12px". Both bounds are allowed values,
  // and *value is left alone on failure.
  if (errno != 0 || *end != '\0' || parsed > upper || parsed < lower) {
    return false;
  }
  *value = parsed;
  return true;
}

// The settings page holds the count factors between 0 and 1.
bool Parse_Factor(const char* text, float* value)
{
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(text, &end);
  // end == text catches empty or non-numeric text, and *end catches a tail such as "0.5x". strtod
  // also accepts "nan" and "inf"; NaN would pass both range comparisons, since comparing with it
  // is false, so isfinite has to stop it.
  if (errno != 0 || end == text || *end != '\0' || text[0] == ' ' || !std::isfinite(parsed) ||
      parsed < 0.0 || parsed > 1.0) {
    return false;
  }
  *value = static_cast<float>(parsed);
  return true;
}

// A field of view: more than 0 and less than 180 degrees.
bool Parse_Degrees(const char* text, double* degrees)
{
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(text, &end);
  // Both ends are excluded, unlike in Parse_Factor: 0 and 180 fail, 0.5 and 179.9 pass.
  if (errno != 0 || end == text || *end != '\0' || text[0] == ' ' || !std::isfinite(parsed) ||
      !(parsed > 0.0) || !(parsed < 180.0)) {
    return false;
  }
  *degrees = parsed;
  return true;
}

// The telescope look's sky is a function of direction; the others are flat.
bool Look_Is_Directional()
{
  // Reads the setting as it is now, so the answer is right for a command line only after --style
  // or --code has been applied.
  return Scene_Style() == SCENE_STYLE_TELESCOPE;
}

// Folds only the ASCII letters A to Z, so the result does not depend on the locale.
bool Equal_No_Case(const char* a, const char* b)
{
  for (; *a != '\0' && *b != '\0'; a++, b++) {
    const char la = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a - 'A' + 'a') : *a;
    const char lb = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b - 'A' + 'a') : *b;
    if (la != lb) {
      return false;
    }
  }
  // At least one string has ended here. They are equal only if both have: "on" against "one"
  // compares the terminator with 'e' and fails.
  return *a == *b;
}

// The looks' names on the command line, by SceneStyle.
const char* Look_Name(int style)
{
  // The default also names any stored value outside the known looks, so the result is never null.
  switch (style) {
    case SCENE_STYLE_DEEP_FIELD:
      return "deep";
    case SCENE_STYLE_TELESCOPE:
      return "telescope";
    default:
      return "classic";
  }
}

bool Parse_On_Off(const char* text, bool* value)
{
  if (Equal_No_Case(text, "on") || Equal_No_Case(text, "off")) {
    *value = Equal_No_Case(text, "on");
    return true;
  }
  return false;
}

// RRGGBB or #RRGGBB as people write colours, stored as a Windows colour
// reference 0x00BBGGRR.
bool Parse_Color(const char* text, unsigned long long* color_reference)
{
  if (text[0] == '#') {
    text++;
  }
  // Exactly six hexadecimal digits must remain, which keeps out signs, spaces, a "0x" prefix and a
  // second '#'. After this strtoul cannot fail or overflow, so its end pointer and errno need no
  // check.
  if (std::strlen(text) != 6 || std::strspn(text, "0123456789abcdefABCDEF") != 6) {
    return false;
  }
  // Red and blue trade places between the two layouts: "FF8000" splits into red FF, green 80 and
  // blue 00, and is stored as 0x000080FF.
  const unsigned long rgb = std::strtoul(text, nullptr, 16);
  const unsigned long red = (rgb >> 16) & 0xFF;
  const unsigned long green = (rgb >> 8) & 0xFF;
  const unsigned long blue = rgb & 0xFF;
  *color_reference = red | (green << 8) | (blue << 16);
  return true;
}

// WIDTHxHEIGHT, both sides within the renderer's limits, or one side N for N x N.
bool Parse_Size(const char* text, int* width, int* height, bool* one_side)
{
  // The first x or X splits the text. "1024" and "1024x1024" give the same sides but differ in
  // one_side, which Parse_Render_Options passes on to the projection check.
  const char* cross = std::strpbrk(text, "xX");
  *one_side = cross == nullptr;
  if (cross == nullptr) {
    unsigned long long side = 0;
    if (!Parse_Whole(text, 1, MAX_RENDER_SIDE, &side)) {
      return false;
    }
    *width = static_cast<int>(side);
    *height = static_cast<int>(side);
    return true;
  }
  // Parse_Whole wants its number to end at a terminator, so the part before the cross is copied
  // out. A second cross, as in "10x20x30", stays in the other part and makes it fail.
  const std::string first(text, cross);
  unsigned long long w = 0;
  unsigned long long h = 0;
  if (!Parse_Whole(first.c_str(), 1, MAX_RENDER_SIDE, &w) ||
      !Parse_Whole(cross + 1, 1, MAX_RENDER_SIDE, &h)) {
    return false;
  }
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

std::string Quoted(const std::string& text)
{
  return "\"" + text + "\"";
}

// Gives the end of a sentence that Read_Value starts with the option and the quoted code, so each
// text begins with a verb. No error gives an empty string.
std::string Code_Problem(const SSceneCodeResult& result)
{
  switch (result.Error) {
    case SCENE_CODE_EMPTY:
      return "is empty";
    // Control characters (below 0x20, and 0x7F) are shown by number, since printing them raw could
    // break the one-line message or disturb the terminal.
    case SCENE_CODE_BAD_CHARACTER:
      return "has a character that no code has at " + std::to_string(result.Position) + " (" +
             (result.CodePoint < 0x20 || result.CodePoint == 0x7F
                  ? "control character " + std::to_string(result.CodePoint)
                  : Quoted(result.Character)) +
             ")";
    case SCENE_CODE_WRONG_LENGTH:
      return "has " + std::to_string(result.Symbols) + " characters; a code has 30";
    case SCENE_CODE_WRONG_CHECK:
      return "does not check out: a character is mistyped or two are swapped";
    case SCENE_CODE_UNKNOWN_VERSION:
      return "is of no known format version";
    case SCENE_CODE_NEWER_VERSION:
      return "is of format version " + std::to_string(result.Version) +
             ", made by a newer Skyloom; this one reads version 1";
    case SCENE_CODE_BAD_VALUE:
      return "holds a value out of its range";
    case SCENE_CODE_OK:
      break;
  }
  return "";
}

// The code's scene: its seed and hour, and its settings in the renderer's own store.
void Apply_Code(const SSceneCode& code, SRenderOptions* options)
{
  // HasCode lets Parse_Render_Options refuse other scene options once all arguments are read. It
  // cannot be decided here, because such an option may still follow --code.
  options->HasCode = true;
  options->HasSeed = true;
  options->Seed = code.Seed;
  options->Hour = code.Hour;
  SceneStyle.Set_Value(code.Look);
  // The code holds the four count factors as steps, so they are converted before they go into
  // settings that hold factors.
  FactorNumSuns.Set_Value(Code_Steps_To_Factor(code.Suns));
  FactorNumStars.Set_Value(Code_Steps_To_Factor(code.Stars));
  FactorNumNebulae.Set_Value(Code_Steps_To_Factor(code.Nebulae));
  FactorNumGalaxies.Set_Value(Code_Steps_To_Factor(code.Galaxies));
  SunColorEnum.Set_Value(code.SunScheme);
  NebulaColorEnum.Set_Value(code.NebulaScheme);
  CustomSunColor.Set_Value(static_cast<int>(code.SunColor));
  CustomNebulaColor.Set_Value(static_cast<int>(code.NebulaColor));
  ShowSunFlare.Set_Value(code.Flares);
  DarkPatchesInNebulae.Set_Value(code.DarkPatches);
}

// Options that a scene code already holds, or that would draw other scenes.
bool Is_Scene_Option(const SRenderOption& option)
{
  // These say how large, where to, or how the scene is projected, not what it holds. An option
  // with a value that is missing from this list counts as a scene option, so a new one is refused
  // beside --code until it is added here.
  static const char* const BESIDE_A_CODE[] = {"--width", "--height",     "--size", "--out",
                                              "--code",  "--projection", "--fov"};
  // No flag clashes with a code here; --one-sky is left to Check_Projection_Request, which gets it
  // with the look and the layout.
  if (option.Kind == RENDER_FLAG)
    return false;
  for (const char* name : BESIDE_A_CODE) {
    if (std::strcmp(option.Name, name) == 0)
      return false;
  }
  return true;
}

std::string Range_Text(const SRenderOption& option)
{
  return Format_Whole(option.Lower) + ".." + Format_Whole(option.Upper);
}

// Reads one value as its option's kind says; on false, error says what the
// value must be.
bool Read_Value(const SRenderOption& option, const char* text, SRenderValue* value,
                std::string* error)
{
  // Names the option and repeats the text, so that a message reads: --width: "0" is not a whole
  // number from 1 to 16384.
  const std::string got = std::string(option.Name) + ": " + Quoted(text);
  switch (option.Kind) {
    case RENDER_FLAG:
      return true;
    case RENDER_WHOLE:
      if (!Parse_Whole(text, option.Lower, option.Upper, &value->Whole)) {
        *error = got + " is not a whole number from " + Format_Whole(option.Lower) + " to " +
                 Format_Whole(option.Upper);
        return false;
      }
      return true;
    case RENDER_SIZE:
      if (!Parse_Size(text, &value->Width, &value->Height, &value->OneSide)) {
        *error = got + " is not WIDTHxHEIGHT with sides from 1 to " + Format_Whole(MAX_RENDER_SIDE);
        return false;
      }
      return true;
    case RENDER_FACTOR:
      if (!Parse_Factor(text, &value->Factor)) {
        *error = got + " is not a number from 0 to 1";
        return false;
      }
      return true;
    case RENDER_SCHEME:
      // The range is fixed here; the table's Lower and Upper are 0 for this kind and are not read.
      if (!Parse_Whole(text, 0, 2, &value->Whole)) {
        *error = got + " is not 0 (chosen), 1 (random) or 2 (mixture)";
        return false;
      }
      return true;
    case RENDER_COLOR:
      if (!Parse_Color(text, &value->Whole)) {
        *error = got + " is not a colour RRGGBB or #RRGGBB (hexadecimal)";
        return false;
      }
      return true;
    case RENDER_ON_OFF:
      if (!Parse_On_Off(text, &value->On)) {
        *error = got + " is not on or off";
        return false;
      }
      return true;
    case RENDER_FILE:
      // Reached by "--out=" or an empty argument. A single "-" is not empty and passes as the name
      // for standard output.
      if (text[0] == '\0') {
        *error = std::string(option.Name) + ": the file name is empty";
        return false;
      }
      value->Text = text;
      return true;
    case RENDER_LOOK:
      // Matches the text against the names by style number, so the looks must have consecutive
      // values from classic to telescope. A look added outside that range also needs this loop's
      // bounds and Look_Name extended.
      for (int look = SCENE_STYLE_CLASSIC; look <= SCENE_STYLE_TELESCOPE; look++) {
        if (Equal_No_Case(text, Look_Name(look))) {
          value->Whole = static_cast<unsigned long long>(look);
          return true;
        }
      }
      *error = got + " is not classic, deep or telescope";
      return false;
    case RENDER_PROJECTION:
      if (!Parse_Projection(text, &value->Projection)) {
        *error = got + " is not view, cube or equirect";
        return false;
      }
      return true;
    case RENDER_ANGLE:
      if (!Parse_Degrees(text, &value->Degrees)) {
        *error = got + " is not a number of degrees above 0 and below 180";
        return false;
      }
      return true;
    case RENDER_CODE: {
      // The whole code is decoded before anything is stored, so a bad code changes no setting.
      const SSceneCodeResult result = Decode_Scene_Code(text);
      if (result.Error != SCENE_CODE_OK) {
        *error = got + " " + Code_Problem(result);
        return false;
      }
      value->Code = result.Code;
      return true;
    }
    case RENDER_LAYOUT: {
      std::string why;
      if (!Parse_Layout_Text(text, &value->Layout, &value->Width, &value->Height, &why)) {
        *error = got + ": " + why;
        return false;
      }
      return true;
    }
  }
  // Every kind returns inside the switch. With no default there, compilers can warn when a new
  // kind is left out.
  return false;
}

// Narrows a number that Read_Value has already checked. The range of each row must therefore fit
// T: the seed's upper bound 0xFFFFFFFF fills an unsigned int, and a side of 16384 or a 24-bit
// colour fits an int.
template <typename T>
T Whole_As(const SRenderValue& value)
{
  return static_cast<T>(value.Whole);
}

// One row per option: names, placeholder, kind, range, help, Set and Render_Value. The lambdas
// capture nothing, which lets them convert to the plain function pointers of SRenderOption. Rows
// that describe the picture return an empty value when a layout replaces them, or when the option
// is at its default.
const SRenderOption OPTIONS[] = {
    {"--seed", nullptr, "N", RENDER_WHOLE, 0, 0xFFFFFFFFull,
     "random seed, {range} (default: from the clock)",
     [](const SRenderValue& v, SRenderOptions* o) {
       o->Seed = Whole_As<unsigned int>(v);
       o->HasSeed = true;
     },
     [](const SRenderOptions& p) { return p.Layout.empty() ? Format_Whole(p.Seed) : ""; }},
    {"--width", nullptr, "N", RENDER_WHOLE, 1, MAX_RENDER_SIDE,
     "picture width in pixels, {range} (default 1920)",
     [](const SRenderValue& v, SRenderOptions* o) {
       // HasSize records that a size was typed, which the value cannot tell: --width 1920 equals
       // the default but still clashes with --layout.
       o->Width = Whole_As<int>(v);
       o->HasSize = true;
     },
     [](const SRenderOptions& p) { return p.Layout.empty() ? Format_Int(p.Width) : ""; }},
    {"--height", nullptr, "N", RENDER_WHOLE, 1, MAX_RENDER_SIDE,
     "picture height in pixels, {range} (default 1080)",
     [](const SRenderValue& v, SRenderOptions* o) {
       o->Height = Whole_As<int>(v);
       o->HasSize = true;
     },
     [](const SRenderOptions& p) { return p.Layout.empty() ? Format_Int(p.Height) : ""; }},
    {"--size", nullptr, "WxH", RENDER_SIZE, 0, 0, "width and height at once, e.g. 2560x1440",
     [](const SRenderValue& v, SRenderOptions* o) {
       // Sets the same fields as --width and --height, so the later option wins. It has no
       // Render_Value because those two rows already write both sides.
       o->Width = v.Width;
       o->Height = v.Height;
       o->HasSize = true;
       o->SizeOneSide = v.OneSide;
     },
     nullptr},
    {"--count", nullptr, "N", RENDER_WHOLE, 1, MAX_RENDER_COUNT,
     "render N pictures, {range}, with the seeds S, S+1, ...\n"
     "where S is the seed; each file name gets \"-<seed>\"\n"
     "before its extension (default 1: the name as given)",
     [](const SRenderValue& v, SRenderOptions* o) { o->Count = Whole_As<long>(v); }, nullptr},
    {"--hour", nullptr, "H", RENDER_WHOLE, 0, 23,
     "local hour {range} the scenes are made at (nebula colours\n"
     "are brighter from 7 to 17; default: the clock's)",
     [](const SRenderValue& v, SRenderOptions* o) { o->Hour = Whole_As<int>(v); },
     [](const SRenderOptions& p) { return p.Layout.empty() ? Format_Int(p.Hour) : ""; }},
    {"--layout", nullptr, "WxH+X+Y:SEED:HOUR,...", RENDER_LAYOUT, 0, 0,
     "one scene per rectangle (one per monitor), each from\n"
     "its own seed and hour, in a picture of their bounding\n"
     "box, black elsewhere; up to 16 scenes, no --seed,\n"
     "--hour, --count or size",
     [](const SRenderValue& v, SRenderOptions* o) {
       // The bounding box becomes the picture size, but HasSize stays false, so that a layout on
       // its own passes the later check against typed sizes.
       o->Layout = v.Layout;
       o->Width = v.Width;
       o->Height = v.Height;
     },
     [](const SRenderOptions& p) { return Format_Layout_Text(p.Layout); }},
    {"--one-sky", nullptr, "", RENDER_FLAG, 0, 0,
     "one continuous sky across the --layout's rectangles,\n"
     "each a window onto it, the first looking straight\n"
     "ahead (the telescope look)",
     [](const SRenderValue&, SRenderOptions* o) { o->OneSky = true; },
     [](const SRenderOptions& p) { return std::string(p.OneSky ? "on" : ""); }},
    {"--projection", nullptr, "view|cube|equirect", RENDER_PROJECTION, 0, 0,
     "view: the wallpaper (default); cube: six NxN faces\n"
     "NAME-px, -nx, -py, -ny, -pz, -nz in the OpenGL cube-map\n"
     "convention, --size N up to 4096; equirect: one\n"
     "panorama, --size WxH with W = 2H up to 16384x8192\n"
     "(the telescope look)",
     [](const SRenderValue& v, SRenderOptions* o) { o->Projection = v.Projection; },
     [](const SRenderOptions& p) {
       // The default projection gives an empty value, which keeps it out of the "Render" text.
       return std::string(p.Projection == PROJECTION_VIEW ? "" : Projection_Name(p.Projection));
     }},
    {"--fov", nullptr, "DEG", RENDER_ANGLE, 0, 0,
     "the view's horizontal field in degrees, above 0 and\n"
     "below 180 (default: the look's own)",
     [](const SRenderValue& v, SRenderOptions* o) {
       // The flag, not the number, says whether a field was given; without it the look's own field
       // applies and nothing is written.
       o->HasFov = true;
       o->Fov = v.Degrees;
     },
     [](const SRenderOptions& p) { return p.HasFov ? Format_Degrees(p.Fov) : std::string(); }},
    {"--out", nullptr, "FILE", RENDER_FILE, 0, 0,
     "output file, PNG when it ends in .png, else BMP;\n"
     "- for standard output (BMP; default wallpaper.bmp)",
     [](const SRenderValue& v, SRenderOptions* o) { o->Out = v.Text; }, nullptr},
    {"--suns", nullptr, "F", RENDER_FACTOR, 0, 0, "sun count factor, 0..1 (default 0.15)",
     [](const SRenderValue& v, SRenderOptions*) { FactorNumSuns.Set_Value(v.Factor); },
     [](const SRenderOptions&) { return Format_Factor(FactorNumSuns.Get_Value()); }},
    {"--stars", nullptr, "F", RENDER_FACTOR, 0, 0, "star count factor, 0..1 (default 0.35)",
     [](const SRenderValue& v, SRenderOptions*) { FactorNumStars.Set_Value(v.Factor); },
     [](const SRenderOptions&) { return Format_Factor(FactorNumStars.Get_Value()); }},
    {"--nebulae", nullptr, "F", RENDER_FACTOR, 0, 0, "nebula count factor, 0..1 (default 0.22)",
     [](const SRenderValue& v, SRenderOptions*) { FactorNumNebulae.Set_Value(v.Factor); },
     [](const SRenderOptions&) { return Format_Factor(FactorNumNebulae.Get_Value()); }},
    {"--sun-scheme", nullptr, "N", RENDER_SCHEME, 0, 0,
     "sun colours: 0 chosen, 1 random, 2 mixture (default 0)",
     [](const SRenderValue& v, SRenderOptions*) { SunColorEnum.Set_Value(Whole_As<int>(v)); },
     [](const SRenderOptions&) { return Format_Int(SunColorEnum.Get_Value()); }},
    {"--nebula-scheme", nullptr, "N", RENDER_SCHEME, 0, 0,
     "nebula colours: 0 chosen, 1 random, 2 mixture (default 2)",
     [](const SRenderValue& v, SRenderOptions*) { NebulaColorEnum.Set_Value(Whole_As<int>(v)); },
     [](const SRenderOptions&) { return Format_Int(NebulaColorEnum.Get_Value()); }},
    {"--sun-color", nullptr, "RRGGBB", RENDER_COLOR, 0, 0,
     "chosen sun colour, also #RRGGBB (default FFFFFF)",
     [](const SRenderValue& v, SRenderOptions*) { CustomSunColor.Set_Value(Whole_As<int>(v)); },
     [](const SRenderOptions&) { return Format_Rgb(CustomSunColor.Get_Value()); }},
    {"--nebula-color", nullptr, "RRGGBB", RENDER_COLOR, 0, 0,
     "chosen nebula colour, also #RRGGBB (default 000066)",
     [](const SRenderValue& v, SRenderOptions*) { CustomNebulaColor.Set_Value(Whole_As<int>(v)); },
     [](const SRenderOptions&) { return Format_Rgb(CustomNebulaColor.Get_Value()); }},
    {"--flares", nullptr, "on|off", RENDER_ON_OFF, 0, 0,
     "rays and rings around the suns (default on)",
     [](const SRenderValue& v, SRenderOptions*) { ShowSunFlare.Set_Value(v.On); },
     [](const SRenderOptions&) { return On_Off(ShowSunFlare.Get_Value()); }},
    {"--dark-patches", nullptr, "on|off", RENDER_ON_OFF, 0, 0,
     "dark lanes in dim nebulae (default on)",
     [](const SRenderValue& v, SRenderOptions*) { DarkPatchesInNebulae.Set_Value(v.On); },
     [](const SRenderOptions&) { return On_Off(DarkPatchesInNebulae.Get_Value()); }},
    {"--style", nullptr, "classic|deep|telescope", RENDER_LOOK, 0, 0,
     "the look: classic, the deep field or the telescope\n(default classic)",
     [](const SRenderValue& v, SRenderOptions*) {
       SceneStyle.Set_Value(static_cast<int>(v.Whole));
     },
     [](const SRenderOptions&) { return std::string(Look_Name(Scene_Style())); }},
    {"--galaxies", nullptr, "F", RENDER_FACTOR, 0, 0,
     "galaxy count factor of the deep field, 0..1 (default 0.3)",
     [](const SRenderValue& v, SRenderOptions*) { FactorNumGalaxies.Set_Value(v.Factor); },
     [](const SRenderOptions&) { return Format_Factor(Galaxy_Factor()); }},
    {"--code", nullptr, "CODE", RENDER_CODE, 0, 0,
     "draw the scene of a scene code (size from --size;\n"
     "no other scene option goes with it)",
     [](const SRenderValue& v, SRenderOptions* o) { Apply_Code(v.Code, o); }, nullptr},
    {"--print-code", nullptr, "", RENDER_FLAG, 0, 0, "print each picture's scene code",
     [](const SRenderValue&, SRenderOptions* o) { o->PrintCode = true; }, nullptr},
    {"--quiet", nullptr, "", RENDER_FLAG, 0, 0, "print nothing but errors",
     [](const SRenderValue&, SRenderOptions* o) { o->Quiet = true; }, nullptr},
    {"--version", nullptr, "", RENDER_FLAG, 0, 0, "print the version and stop",
     [](const SRenderValue&, SRenderOptions* o) { o->Version = true; }, nullptr},
    {"--help", "-h", "", RENDER_FLAG, 0, 0, "this text",
     [](const SRenderValue&, SRenderOptions* o) { o->Help = true; }, nullptr},
};

// Names must match exactly, including case. The pointer leads into the static table, so the caller
// must not free it; nullptr means no such option.
const SRenderOption* Find_Option(const std::string& name)
{
  for (const SRenderOption& option : OPTIONS) {
    if (name == option.Name || (option.ShortName != nullptr && name == option.ShortName)) {
      return &option;
    }
  }
  return nullptr;
}

// The usage text's description column.
const size_t HELP_COLUMN = 24;

std::string Usage_Line(const SRenderOption& option)
{
  std::string line = std::string("  ") + option.Name;
  if (option.Placeholder[0] != '\0') {
    line += std::string(" ") + option.Placeholder;
  }
  // Pads a short name to the column, and moves the description to a new line when the name reaches
  // it. "  --seed N" has 10 characters and gets 14 spaces; "  --projection view|cube|equirect" has
  // 33 and breaks.
  line += line.size() < HELP_COLUMN ? std::string(HELP_COLUMN - line.size(), ' ')
                                    : "\n" + std::string(HELP_COLUMN, ' ');
  std::string help = option.Help;
  const size_t range = help.find("{range}");
  // Only the first "{range}" is replaced, and 7 is its length. For --hour it becomes "0..23".
  if (range != std::string::npos) {
    help.replace(range, 7, Range_Text(option));
  }
  // Copies the help line by line. The first line follows the name or the break made above, so only
  // later ones are indented.
  for (size_t start = 0; start < help.size();) {
    size_t end = help.find('\n', start);
    end = end == std::string::npos ? help.size() : end;
    if (start > 0) {
      line += std::string(HELP_COLUMN, ' ');
    }
    line += help.substr(start, end - start) + "\n";
    start = end + 1;
  }
  return line;
}

}  // namespace

const SRenderOption* Render_Option_Table(size_t* count)
{
  *count = sizeof(OPTIONS) / sizeof(OPTIONS[0]);
  return OPTIONS;
}

std::string Render_Usage()
{
  std::string usage =
      "usage: skyloom_render [options]\n"
      "Renders wallpapers to 24-bit BMP files, or PNG files when the output's\n"
      "name ends in .png (with the seed, size, hour and settings as text\n"
      "chunks). Options take their value as\n"
      "--option VALUE or --option=VALUE.\n";
  for (const SRenderOption& option : OPTIONS) {
    usage += Usage_Line(option);
  }
  usage +=
      "Without --quiet it prints the size, then for each picture its seed, the time\n"
      "taken and the file written (to standard error when the picture goes to\n"
      "standard output).\n"
      "Exit codes: 0 done, 1 could not render or write, 2 wrong command line.\n"
      "A picture that Skyloom saved in its History folder carries a \"Render\" text\n"
      "chunk with the options that draw it again, seed, size, hour and settings:\n"
      "  skyloom_render --seed 3141592653 --width 1920 --height 1080 --hour 14 ...\n"
      "or, for a picture with one scene per monitor:\n"
      "  skyloom_render --layout 1920x1080+0+0:3141592653:14,1080x1920+1920+0:27182818:14 ...\n"
      "The seed is also in the file's name: skyloom-DATE-TIME-SEED.png.\n";
  return usage;
}

bool Parse_Render_Options(int argc, char** argv, SRenderOptions* options, std::string* error)
{
  // Holds the last scene option seen, for the message if --code is also present.
  std::string scene_option;
  for (int i = 1; i < argc; i++) {
    const std::string argument = argv[i];
    const size_t equals = argument.find('=');
    // Only names starting with "--" can be joined to a value, and the first '=' splits them:
    // "--out=a=b.png" gives "--out" and "a=b.png".
    const bool joined = argument.compare(0, 2, "--") == 0 && equals != std::string::npos;
    const std::string name = joined ? argument.substr(0, equals) : argument;
    const SRenderOption* option = Find_Option(name);
    if (option == nullptr) {
      *error = (argument.compare(0, 1, "-") == 0 ? "unknown option " : "unexpected argument ") +
               Quoted(name) + "; try --help";
      return false;
    }
    std::string text;
    if (option->Kind == RENDER_FLAG) {
      if (joined) {
        *error = name + " takes no value; try --help";
        return false;
      }
    } else if (joined) {
      text = argument.substr(equals + 1);
    } else if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) {
      // Takes the next argument and steps over it. One that starts with "--" is treated as an
      // option, so "--out --quiet" reports a missing value, while "--out -" works. A value that
      // does start with "--" can still be given after '='.
      text = argv[++i];
    } else {
      *error = name + " needs a value; try --help";
      return false;
    }
    SRenderValue value;
    if (!Read_Value(*option, text.c_str(), &value, error)) {
      *error += "; try --help";
      return false;
    }
    // Applied at once, so a repeated option takes its last value. If a later argument or check
    // fails, the options and settings already set stay changed.
    option->Set(value, options);
    if (Is_Scene_Option(*option))
      scene_option = option->Name;
  }
  if (options->HasCode && !scene_option.empty()) {
    *error = "--code holds the whole scene; it cannot go with " + scene_option + "; try --help";
    return false;
  }
  // Hour starts at -1, so 0 or more means it was set, and midnight counts. An explicit --count 1
  // equals the default and is accepted.
  if (!options->Layout.empty() &&
      (options->HasSeed || options->Hour >= 0 || options->Count > 1 || options->HasSize)) {
    *error =
        "--layout gives the size and each scene's seed and hour; leave out --seed, --hour, "
        "--count, --width, --height and --size; try --help";
    return false;
  }
  // Several pictures are told apart by the seed added to their file names, which standard output
  // does not have.
  if (options->Count > 1 && options->Out == "-") {
    *error = "--count above 1 needs a file name for --out, not -; try --help";
    return false;
  }
  // Filled in only now, when the projection, size, layout and look are final, since the check
  // weighs them against each other.
  SProjectionRequest request;
  request.Projection = options->Projection;
  request.Width = options->Width;
  request.Height = options->Height;
  request.OneSide = options->SizeOneSide;
  request.HasFov = options->HasFov;
  request.OneSky = options->OneSky;
  request.HasLayout = !options->Layout.empty();
  request.DirectionalLook = Look_Is_Directional();
  // "-" stands for standard output, not a file name, so its ending is not examined.
  request.Hdr = options->Out != "-" && Is_Hdr_File_Name(options->Out.c_str());
  std::string why;
  if (!Check_Projection_Request(request, &why)) {
    *error = why + "; try --help";
    return false;
  }
  if (options->Projection == PROJECTION_CUBE && options->Out == "-") {
    *error = "--projection cube writes six files; --out needs a file name, not -; try --help";
    return false;
  }
  return true;
}

std::string Render_Text(const SRenderOptions& picture)
{
  std::string text;
  for (const SRenderOption& option : OPTIONS) {
    // A row without a Render_Value and one that returns an empty text are both skipped. With a
    // layout, for example, --seed, --width, --height and --hour drop out and --layout takes their
    // place.
    const std::string value = option.Render_Value != nullptr ? option.Render_Value(picture) : "";
    if (!value.empty()) {
      // A flag stands alone.
      text += (text.empty() ? "" : " ") + std::string(option.Name) +
              (option.Kind == RENDER_FLAG ? "" : " " + value);
    }
  }
  return text;
}
