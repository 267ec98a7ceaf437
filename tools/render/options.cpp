#include "options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "settings.h"

namespace {

bool Parse_Int(const char* text, long lower, long upper, long* value)
{
  errno = 0;
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || parsed < lower || parsed > upper) {
    return false;
  }
  *value = parsed;
  return true;
}

bool Parse_Factor(const char* text, float* value)
{
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(text, &end);
  if (errno != 0 || end == text || *end != '\0' || !std::isfinite(parsed) ||
      std::fabs(parsed) > 1000.0) {
    return false;
  }
  *value = static_cast<float>(parsed);
  return true;
}

bool Parse_On_Off(const char* text, bool* value)
{
  if (std::strcmp(text, "on") == 0) {
    *value = true;
    return true;
  }
  if (std::strcmp(text, "off") == 0) {
    *value = false;
    return true;
  }
  return false;
}

// RRGGBB as people write colours, stored as a Windows colour reference 0x00BBGGRR.
bool Parse_Color(const char* text, int* color_reference)
{
  if (std::strlen(text) != 6 || std::strspn(text, "0123456789abcdefABCDEF") != 6) {
    return false;
  }
  const unsigned long rgb = std::strtoul(text, nullptr, 16);
  const unsigned long red = (rgb >> 16) & 0xFF;
  const unsigned long green = (rgb >> 8) & 0xFF;
  const unsigned long blue = rgb & 0xFF;
  *color_reference = static_cast<int>(red | (green << 8) | (blue << 16));
  return true;
}

}  // namespace

const char* Render_Usage()
{
  return "usage: skyloom_render [options]\n"
         "Renders one wallpaper to a 24-bit BMP file, or a PNG file when the\n"
         "output's name ends in .png (with the seed, size, hour and settings as\n"
         "text chunks).\n"
         "  --width N            picture width in pixels (default 1920)\n"
         "  --height N           picture height in pixels (default 1080)\n"
         "  --seed N             random seed, 0..4294967295 (default: from the clock)\n"
         "  --hour H             local hour 0..23 the scene is made at (default: the clock's)\n"
         "  --out FILE           output file, .bmp or .png (default wallpaper.bmp)\n"
         "  --suns F             sun count factor (default 0.15)\n"
         "  --stars F            star count factor (default 0.35)\n"
         "  --nebulae F          nebula count factor (default 0.22)\n"
         "  --sun-scheme N       sun colours: 0 chosen, 1 random, 2 mixture (default 0)\n"
         "  --nebula-scheme N    nebula colours: 0 chosen, 1 random, 2 mixture (default 2)\n"
         "  --sun-color RRGGBB   chosen sun colour (default FFFFFF)\n"
         "  --nebula-color RRGGBB  chosen nebula colour (default 000066)\n"
         "  --flares on|off      rays and rings around the suns (default on)\n"
         "  --dark-patches on|off  dark lanes in dim nebulae (default on)\n"
         "  --help               this text\n"
         "A picture that Skyloom saved in its History folder carries a \"Render\"\n"
         "text chunk with the options that draw it again, e.g.\n"
         "  skyloom_render --seed 3141592653 --width 1920 --height 1080 --hour 14 ...\n"
         "The seed and size are also in the file's name: skyloom-DATE-TIME-SEED.png.\n";
}

bool Parse_Render_Options(int argc, char** argv, SRenderOptions* options, std::string* error)
{
  for (int i = 1; i < argc; i++) {
    const std::string name = argv[i];
    if (name == "--help" || name == "-h") {
      options->Help = true;
      continue;
    }
    if (i + 1 >= argc) {
      *error = "missing value after " + name;
      return false;
    }
    const char* value = argv[++i];
    bool good = true;
    long number = 0;
    float factor = 0.0f;
    bool flag = false;
    int color = 0;
    if (name == "--width" || name == "--height") {
      good = Parse_Int(value, 1, MAX_RENDER_SIDE, &number);
      (name == "--width" ? options->Width : options->Height) = static_cast<int>(number);
    } else if (name == "--seed") {
      errno = 0;
      char* end = nullptr;
      const unsigned long long seed = std::strtoull(value, &end, 10);
      good = errno == 0 && end != value && *end == '\0' && value[0] != '-' && seed <= 0xFFFFFFFFull;
      options->Seed = static_cast<unsigned int>(seed);
      options->HasSeed = true;
    } else if (name == "--hour") {
      good = Parse_Int(value, 0, 23, &number);
      options->Hour = static_cast<int>(number);
    } else if (name == "--out") {
      good = value[0] != '\0';
      options->Out = value;
    } else if (name == "--suns" || name == "--stars" || name == "--nebulae") {
      good = Parse_Factor(value, &factor);
      if (good) {
        (name == "--suns"    ? FactorNumSuns
         : name == "--stars" ? FactorNumStars
                             : FactorNumNebulae)
            .Set_Value(factor);
      }
    } else if (name == "--sun-scheme" || name == "--nebula-scheme") {
      good = Parse_Int(value, 0, 2, &number);
      if (good) {
        (name == "--sun-scheme" ? SunColorEnum : NebulaColorEnum)
            .Set_Value(static_cast<int>(number));
      }
    } else if (name == "--sun-color" || name == "--nebula-color") {
      good = Parse_Color(value, &color);
      if (good) {
        (name == "--sun-color" ? CustomSunColor : CustomNebulaColor).Set_Value(color);
      }
    } else if (name == "--flares" || name == "--dark-patches") {
      good = Parse_On_Off(value, &flag);
      if (good) {
        (name == "--flares" ? ShowSunFlare : DarkPatchesInNebulae).Set_Value(flag);
      }
    } else {
      *error = "unknown option " + name;
      return false;
    }
    if (!good) {
      *error = "bad value for " + name + ": " + value;
      return false;
    }
  }
  return true;
}
