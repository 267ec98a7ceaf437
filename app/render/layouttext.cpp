/*
 * Turns a list of scenes into one line of text and back again. Parsing works from the outside in:
 * the text is split at commas, a part at colons, its rectangle at 'x' and '+', and the numbers go
 * through Parse_Decimal. A parsed scene is then compared with those before it, and the size of the
 * whole picture is checked last. The caller's list is emptied at the start and filled after the
 * last check, so a failure leaves it empty.
 */
#include "layouttext.h"

#include <cstdio>
#include <cstdlib>

bool Parse_Decimal(const std::string& text, unsigned long long upper, unsigned long long* value)
{
  // Ten digits hold 4294967295 and stay far below what strtoull can overflow. The digits-only test
  // matters because strtoull itself skips leading spaces and takes a sign, so "-1" would wrap to a
  // huge number.
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const unsigned long long parsed = std::strtoull(text.c_str(), NULL, 10);
  if (parsed > upper)
    return false;
  *value = parsed;
  return true;
}

namespace {

std::string Format_Int(long long value)
{
  char text[32];
  std::snprintf(text, sizeof(text), "%lld", value);
  return text;
}

// Splits text at each separator.
std::vector<std::string> Split(const std::string& text, char separator)
{
  // Empty pieces are kept: "a,,b" gives three parts and an empty text gives one empty part. An
  // empty layout therefore fails in Parse_Scene instead of passing as no scenes.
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
  // In "1920x1080+0+0" cross is 4 and plus is 9, so the height is the 4 characters from 5. A '+'
  // before the 'x' would make that unsigned length wrap.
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
      !Parse_Decimal(fields[0].substr(0, cross), SPAN_LIMITS.MaxSide, &width) ||
      !Parse_Decimal(fields[0].substr(cross + 1, plus - cross - 1), SPAN_LIMITS.MaxSide, &height) ||
      !Parse_Decimal(corner[0], SPAN_LIMITS.MaxSide, &left) ||
      !Parse_Decimal(corner[1], SPAN_LIMITS.MaxSide, &top) ||
      !Parse_Decimal(fields[1], 0xFFFFFFFFull, &seed) || !Parse_Decimal(fields[2], 23, &hour) ||
      width == 0 || height == 0) {
    return false;
  }
  scene->Rect = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                 static_cast<int>(height)};
  scene->Origin = {static_cast<unsigned int>(seed), static_cast<int>(hour)};
  return true;
}

// Edges that touch do not overlap: a scene from 0 with width 1920 and one with Left 1920 fail the
// test 1920 < 1920.
bool Overlap(const SScreenRect& a, const SScreenRect& b)
{
  return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
         b.Top < a.Top + a.Height;
}

}  // namespace

std::string Format_Layout_Text(const std::vector<SPictureScene>& scenes)
{
  std::string text;
  for (const SPictureScene& scene : scenes) {
    char part[100];
    // The longest possible numbers take 70 characters with their separators, so part is never cut
    // short.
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
  // The size is measured from 0,0, so a gap at the left or top counts too. 1920x1080+0+0 with
  // 1080x1920+1920+0 gives right 3000 and bottom 1920, a picture of 5760000 pixels.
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
