/*
 * Turns the command line into an SRenderOptions and into the renderer's global settings, and
 * builds the names of numbered pictures. Parse_Render_Options walks the arguments, splits each
 * into name and value and hands the pair to Apply_Option, which checks the text with a small
 * strict parser before storing it. Size, seed, hour, count and output go into the options, while
 * factors, schemes, colours and switches go straight into the settings objects. A scene code fills
 * both at once through Apply_Code. Rules that involve several options are checked after the last
 * argument, so their order does not matter.
 */
#include "options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "scenecode.h"
#include "scenecodesettings.h"
#include "settings.h"

namespace {

// Whole decimal numbers only: no sign, spaces or other bases.
bool Parse_Unsigned(const char* text, unsigned long long upper, unsigned long long* value)
{
  // strtoull would skip leading spaces and accept a sign, even turning -1 into a huge number.
  // Asking for a digit first rules that out, along with empty text.
  if (text[0] < '0' || text[0] > '9') {
    return false;
  }
  // strtoull reports overflow only through errno and never resets it, so an old error must be
  // cleared first.
  errno = 0;
  char* end = nullptr;
  const unsigned long long parsed = std::strtoull(text, &end, 10);
  // The end test refuses trailing text: 12px stops at p, and 0x10 stops at x because the base is
  // fixed at 10.
  if (errno != 0 || *end != '\0' || parsed > upper) {
    return false;
  }
  *value = parsed;
  return true;
}

// Both bounds must be 0 or more, since they are compared as unsigned numbers; a negative lower
// bound would become huge and refuse everything. The value is left untouched on failure.
bool Parse_Int(const char* text, long lower, long upper, long* value)
{
  unsigned long long parsed = 0;
  if (!Parse_Unsigned(text, static_cast<unsigned long long>(upper), &parsed) ||
      parsed < static_cast<unsigned long long>(lower)) {
    return false;
  }
  *value = static_cast<long>(parsed);
  return true;
}

// The settings page holds the count factors between 0 and 1.
bool Parse_Factor(const char* text, float* value)
{
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(text, &end);
  // end == text catches empty text and words. NaN needs the isfinite test, because it compares
  // false with both limits and would otherwise pass them.
  if (errno != 0 || end == text || *end != '\0' || text[0] == ' ' || !std::isfinite(parsed) ||
      parsed < 0.0 || parsed > 1.0) {
    return false;
  }
  *value = static_cast<float>(parsed);
  return true;
}

// Compares without regard to the case of A to Z; other bytes must match exactly.
bool Equal_No_Case(const char* a, const char* b)
{
  for (; *a != '\0' && *b != '\0'; a++, b++) {
    const char la = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a - 'A' + 'a') : *a;
    const char lb = (*b >= 'A' && *b <= 'Z') ? static_cast<char>(*b - 'A' + 'a') : *b;
    if (la != lb) {
      return false;
    }
  }
  // The loop ends at the end of the shorter text, so this is true only if both ended together:
  // "on" against "one" leaves '\0' against 'e' and gives false.
  return *a == *b;
}

// Leaves the value untouched when the text is neither word, so that the caller can report it.
bool Parse_On_Off(const char* text, bool* value)
{
  if (Equal_No_Case(text, "on")) {
    *value = true;
    return true;
  }
  if (Equal_No_Case(text, "off")) {
    *value = false;
    return true;
  }
  return false;
}

// RRGGBB or #RRGGBB as people write colours, stored as a Windows colour
// reference 0x00BBGGRR.
bool Parse_Color(const char* text, int* color_reference)
{
  if (text[0] == '#') {
    text++;
  }
  // Length and digits are checked first because strtoul alone would accept signs, spaces and a 0x
  // prefix. Six digits also always fit in an unsigned long.
  if (std::strlen(text) != 6 || std::strspn(text, "0123456789abcdefABCDEF") != 6) {
    return false;
  }
  // For #FF8000 red is 0xFF, green 0x80 and blue 0, which are stored as 0x000080FF: red and blue
  // change places.
  const unsigned long rgb = std::strtoul(text, nullptr, 16);
  const unsigned long red = (rgb >> 16) & 0xFF;
  const unsigned long green = (rgb >> 8) & 0xFF;
  const unsigned long blue = rgb & 0xFF;
  *color_reference = static_cast<int>(red | (green << 8) | (blue << 16));
  return true;
}

// WIDTHxHEIGHT, both sides within the renderer's limits.
bool Parse_Size(const char* text, int* width, int* height)
{
  // Splits at the first x. In 10x20x30 the rest is 20x30, which Parse_Int refuses for its trailing
  // text.
  const char* cross = std::strpbrk(text, "xX");
  if (cross == nullptr) {
    return false;
  }
  const std::string first(text, cross);
  long w = 0;
  long h = 0;
  // Both sides are parsed into locals first, so a bad height does not leave a new width behind.
  if (!Parse_Int(first.c_str(), 1, MAX_RENDER_SIDE, &w) ||
      !Parse_Int(cross + 1, 1, MAX_RENDER_SIDE, &h)) {
    return false;
  }
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

// Names that stand alone. Parse_Render_Options handles them itself, so a new flag needs a line
// there too.
bool Is_Flag(const std::string& name)
{
  return name == "--help" || name == "-h" || name == "--version" || name == "--quiet" ||
         name == "--print-code";
}

// Names that take a value. Each needs a branch in Apply_Option, whose last branch treats whatever
// is left as an on/off switch.
bool Is_Valued(const std::string& name)
{
  static const char* const NAMES[] = {
      "--width",     "--height",       "--size",       "--seed",
      "--count",     "--hour",         "--out",        "--suns",
      "--stars",     "--nebulae",      "--sun-scheme", "--nebula-scheme",
      "--sun-color", "--nebula-color", "--flares",     "--dark-patches"};
  if (name == "--code") {
    return true;
  }
  for (const char* known : NAMES) {
    if (name == known) {
      return true;
    }
  }
  return false;
}

std::string Quoted(const std::string& text)
{
  return "\"" + text + "\"";
}

// Options that a scene code already holds, or that would draw other scenes.
bool Is_Scene_Option(const std::string& name)
{
  // Size and output do not change which scene is drawn, so they may accompany a code. Any other
  // valued option counts as a scene option, including a newly added one; flags are never asked
  // about.
  return name != "--width" && name != "--height" && name != "--size" && name != "--out" &&
         name != "--code";
}

// The end of a sentence that Apply_Code begins with the option's name and the quoted code.
std::string Code_Problem(const SSceneCodeResult& result)
{
  switch (result.Error) {
    case SCENE_CODE_EMPTY:
      return "is empty";
    case SCENE_CODE_BAD_CHARACTER:
      // A control character is given by number, since printing it could break the line or upset
      // the terminal: a tab appears as "control character 9".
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
      // Apply_Code asks only about failures, so the empty text below is not shown for a good code.
      break;
  }
  return "";
}

// The code's scene: its seed and hour, and its settings in the renderer's own store.
bool Apply_Code(const std::string& name, const char* value, SRenderOptions* options,
                std::string* error)
{
  // Decoding comes before any assignment, so a bad code changes neither the options nor the
  // settings.
  const SSceneCodeResult result = Decode_Scene_Code(value);
  if (result.Error != SCENE_CODE_OK) {
    *error = name + ": " + Quoted(value) + " " + Code_Problem(result);
    return false;
  }
  const SSceneCode& code = result.Code;
  options->HasCode = true;
  // Marks the seed as given, which keeps main from replacing it with one from the clock.
  options->HasSeed = true;
  options->Seed = code.Seed;
  options->Hour = code.Hour;
  // These objects are global, so the values hold for every picture of the run. The code's factors
  // are stored as steps and converted to the settings' scale first.
  SceneStyle.Set_Value(code.Look);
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
  return true;
}

// Checks one value and applies it; on false, error says what the value must be.
bool Apply_Option(const std::string& name, const char* value, SRenderOptions* options,
                  std::string* error)
{
  long number = 0;
  float factor = 0.0f;
  bool flag = false;
  int color = 0;
  // Built before the value is tested, as most of the messages below start with it.
  const std::string got = name + ": " + Quoted(value);
  if (name == "--width" || name == "--height") {
    // The limits in the messages are typed out as text, so a change of MAX_RENDER_SIDE or
    // MAX_RENDER_COUNT has to be repeated in them and in the usage text.
    if (!Parse_Int(value, 1, MAX_RENDER_SIDE, &number)) {
      *error = got + " is not a whole number from 1 to 16384";
      return false;
    }
    (name == "--width" ? options->Width : options->Height) = static_cast<int>(number);
  } else if (name == "--code") {
    return Apply_Code(name, value, options, error);
  } else if (name == "--size") {
    if (!Parse_Size(value, &options->Width, &options->Height)) {
      *error = got + " is not WIDTHxHEIGHT with sides from 1 to 16384";
      return false;
    }
  } else if (name == "--seed") {
    unsigned long long seed = 0;
    if (!Parse_Unsigned(value, 0xFFFFFFFFull, &seed)) {
      *error = got + " is not a whole number from 0 to 4294967295";
      return false;
    }
    // HasSeed is needed beside the seed because 0 is a valid seed and cannot mean "not given".
    options->Seed = static_cast<unsigned int>(seed);
    options->HasSeed = true;
  } else if (name == "--count") {
    if (!Parse_Int(value, 1, MAX_RENDER_COUNT, &number)) {
      *error = got + " is not a whole number from 1 to 100000";
      return false;
    }
    options->Count = number;
  } else if (name == "--hour") {
    if (!Parse_Int(value, 0, 23, &number)) {
      *error = got + " is not a whole number from 0 to 23";
      return false;
    }
    // Only 0 to 23 gets here, which leaves negative values free to mean that no hour was asked
    // for.
    options->Hour = static_cast<int>(number);
  } else if (name == "--out") {
    // An empty value can come from --out= or from a quoted empty argument.
    if (value[0] == '\0') {
      *error = name + ": the file name is empty";
      return false;
    }
    options->Out = value;
  } else if (name == "--suns" || name == "--stars" || name == "--nebulae") {
    if (!Parse_Factor(value, &factor)) {
      *error = got + " is not a number from 0 to 1";
      return false;
    }
    (name == "--suns"    ? FactorNumSuns
     : name == "--stars" ? FactorNumStars
                         : FactorNumNebulae)
        .Set_Value(factor);
  } else if (name == "--sun-scheme" || name == "--nebula-scheme") {
    if (!Parse_Int(value, 0, 2, &number)) {
      *error = got + " is not 0 (chosen), 1 (random) or 2 (mixture)";
      return false;
    }
    (name == "--sun-scheme" ? SunColorEnum : NebulaColorEnum).Set_Value(static_cast<int>(number));
  } else if (name == "--sun-color" || name == "--nebula-color") {
    if (!Parse_Color(value, &color)) {
      *error = got + " is not a colour RRGGBB or #RRGGBB (hexadecimal)";
      return false;
    }
    (name == "--sun-color" ? CustomSunColor : CustomNebulaColor).Set_Value(color);
  } else {
    // Only --flares and --dark-patches are left at this point, because Is_Valued has already
    // refused unknown names.
    if (!Parse_On_Off(value, &flag)) {
      *error = got + " is not on or off";
      return false;
    }
    (name == "--flares" ? ShowSunFlare : DarkPatchesInNebulae).Set_Value(flag);
  }
  return true;
}

}  // namespace

// Ranges, defaults and exit codes are plain text here and do not follow the constants or the
// parser by themselves.
const char* Render_Usage()
{
  return "usage: skyloom_render [options]\n"
         "Renders wallpapers to 24-bit BMP files, or PNG files when the output's\n"
         "name ends in .png (with the seed, size, hour and settings as text\n"
         "chunks). Options take their value as\n"
         "--option VALUE or --option=VALUE.\n"
         "  --width N             picture width in pixels, 1..16384 (default 1920)\n"
         "  --height N            picture height in pixels, 1..16384 (default 1080)\n"
         "  --size WxH            width and height at once, e.g. 2560x1440\n"
         "  --seed N              random seed, 0..4294967295 (default: from the clock)\n"
         "  --count N             render N pictures with the seeds S, S+1, ... where S is\n"
         "                        the seed; each file name gets \"-<seed>\" before its\n"
         "                        extension (default 1: the name as given)\n"
         "  --hour H              local hour 0..23 the scenes are made at (nebula colours\n"
         "                        are brighter from 7 to 17; default: the clock's)\n"
         "  --out FILE            output file, PNG when it ends in .png, else BMP;\n"
         "                        - for standard output (BMP; default wallpaper.bmp)\n"
         "  --suns F              sun count factor, 0..1 (default 0.15)\n"
         "  --stars F             star count factor, 0..1 (default 0.35)\n"
         "  --nebulae F           nebula count factor, 0..1 (default 0.22)\n"
         "  --sun-scheme N        sun colours: 0 chosen, 1 random, 2 mixture (default 0)\n"
         "  --nebula-scheme N     nebula colours: 0 chosen, 1 random, 2 mixture (default 2)\n"
         "  --sun-color RRGGBB    chosen sun colour, also #RRGGBB (default FFFFFF)\n"
         "  --nebula-color RRGGBB chosen nebula colour, also #RRGGBB (default 000066)\n"
         "  --flares on|off       rays and rings around the suns (default on)\n"
         "  --dark-patches on|off dark lanes in dim nebulae (default on)\n"
         "  --code CODE           draw the scene of a scene code (size from --size;\n"
         "                        no other scene option goes with it)\n"
         "  --print-code          print each picture's scene code\n"
         "  --quiet               print nothing but errors\n"
         "  --version             print the version and stop\n"
         "  --help                this text\n"
         "Without --quiet it prints the size, then for each picture its seed, the time\n"
         "taken and the file written (to standard error when the picture goes to\n"
         "standard output).\n"
         "Exit codes: 0 done, 1 could not render or write, 2 wrong command line.\n"
         "A picture that Skyloom saved in its History folder carries a \"Render\" text\n"
         "chunk with the options that draw it again, seed, size, hour and settings:\n"
         "  skyloom_render --seed 3141592653 --width 1920 --height 1080 --hour 14 ...\n"
         "The seed is also in the file's name: skyloom-DATE-TIME-SEED.png.\n";
}

// Returns false at the first bad argument with a message in error. Options before it have already
// been applied by then, so the caller must not go on to render. A repeated option simply
// overwrites its earlier value.
bool Parse_Render_Options(int argc, char** argv, SRenderOptions* options, std::string* error)
{
  std::string scene_option;
  for (int i = 1; i < argc; i++) {
    const std::string argument = argv[i];
    const size_t equals = argument.find('=');
    // Only names with two dashes can be joined to a value. The split is at the first equals sign,
    // so --out=a=b.bmp gives the name --out and the value a=b.bmp.
    const bool joined = argument.compare(0, 2, "--") == 0 && equals != std::string::npos;
    const std::string name = joined ? argument.substr(0, equals) : argument;
    if (Is_Flag(name)) {
      if (joined) {
        *error = name + " takes no value; try --help";
        return false;
      }
      // Flags are only noted here and acted on by main, so a mistake in a later argument is
      // reported even after --help.
      options->Help = options->Help || name == "--help" || name == "-h";
      options->Version = options->Version || name == "--version";
      options->Quiet = options->Quiet || name == "--quiet";
      options->PrintCode = options->PrintCode || name == "--print-code";
      continue;
    }
    if (!Is_Valued(name)) {
      *error = (argument.compare(0, 1, "-") == 0 ? "unknown option " : "unexpected argument ") +
               Quoted(name) + "; try --help";
      return false;
    }
    // A separate value may not start with two dashes, so in --seed --quiet the seed is reported as
    // missing. A single dash passes, which lets --out - work; a value that does start with two
    // dashes can be given in the joined form.
    std::string value;
    if (joined) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) {
      // Moves the loop past the value, so that it is not read as an option of its own.
      value = argv[++i];
    } else {
      *error = name + " needs a value; try --help";
      return false;
    }
    if (!Apply_Option(name, value.c_str(), options, error)) {
      *error += "; try --help";
      return false;
    }
    // Keeps the last such name for the message below.
    if (Is_Scene_Option(name))
      scene_option = name;
  }
  // Checked after the loop, so a clash is found whether the code comes before or after the other
  // option.
  if (options->HasCode && !scene_option.empty()) {
    *error = "--code holds the whole scene; it cannot go with " + scene_option + "; try --help";
    return false;
  }
  // Several pictures in one stream could not be told apart by name, so numbered output needs a
  // file.
  if (options->Count > 1 && options->Out == "-") {
    *error = "--count above 1 needs a file name for --out, not -; try --help";
    return false;
  }
  return true;
}

std::string Picture_File_Name(const std::string& out, long count, unsigned int seed)
{
  if (count == 1) {
    return out;
  }
  const size_t part = out.find_last_of("/\\");
  const size_t start = part == std::string::npos ? 0 : part + 1;
  size_t dot = out.find_last_of('.');
  // A dot that starts the last part, or sits in a folder name, begins no extension.
  if (dot == std::string::npos || dot <= start) {
    dot = out.size();
  }
  return out.substr(0, dot) + "-" + std::to_string(seed) + out.substr(dot);
}
