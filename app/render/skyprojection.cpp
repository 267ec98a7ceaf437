/*
 * Translates projection names, decides whether a requested projection can be drawn, and names the
 * files of cube faces. Check_Projection_Request runs Check_Size and then Check_Look, and the first
 * rule broken supplies the single reason the user sees. The name functions share one table indexed
 * by the enum's values.
 */
#include "skyprojection.h"

#include "qlassert.h"

namespace {

// In the order of EProjection, whose values index this table; a new projection needs its name at
// the same position. The names stay lower case because Equal_No_Case folds only the user's text.
const char* const NAMES[] = {"view", "cube", "equirect"};

// Folds A to Z in a alone, so b must already be lower case. The final comparison is true only if
// both strings end together: "vie" against "view" leaves '\0' against 'w' and fails.
bool Equal_No_Case(const char* a, const char* b)
{
  for (; *a != '\0' && *b != '\0'; a++, b++) {
    const char la = (*a >= 'A' && *a <= 'Z') ? static_cast<char>(*a - 'A' + 'a') : *a;
    if (la != *b) {
      return false;
    }
  }
  return *a == *b;
}

std::string Size_Text(const SProjectionRequest& request)
{
  return std::to_string(request.Width) + "x" + std::to_string(request.Height);
}

}  // namespace

const char* Projection_Name(EProjection projection)
{
  QL_ASSERT(projection >= PROJECTION_VIEW && projection <= PROJECTION_EQUIRECT);
  return NAMES[projection];
}

bool Parse_Projection(const char* text, EProjection* projection)
{
  QL_ASSERT(text != nullptr && projection != nullptr);
  for (int i = PROJECTION_VIEW; i <= PROJECTION_EQUIRECT; i++) {
    if (Equal_No_Case(text, NAMES[i])) {
      *projection = static_cast<EProjection>(i);
      return true;
    }
  }
  return false;
}

// The look a request needs: the telescope look, whose sky is a function of direction.
static bool Check_Look(const SProjectionRequest& request, std::string* why)
{
  // Completes a sentence begun with the option's name, hence the leading space.
  const std::string look =
      " needs the telescope look (--style telescope), whose sky is a function of direction";
  if (request.OneSky && !request.DirectionalLook) {
    *why = "--one-sky" + look;
    return false;
  }
  if (request.Projection != PROJECTION_VIEW && !request.DirectionalLook) {
    *why = "--projection " + std::string(Projection_Name(request.Projection)) + look;
    return false;
  }
  if (request.Hdr && !request.DirectionalLook) {
    *why = "--out .hdr" + look + "; the other looks have no light beyond their bytes";
    return false;
  }
  return true;
}

// The size a projection takes.
static bool Check_Size(const SProjectionRequest& request, std::string* why)
{
  // The one-sky rules come first and leave only PROJECTION_VIEW for such a request, so it also
  // meets the view's rule against a one-number size below.
  if (request.OneSky && !request.HasLayout) {
    *why = "--one-sky needs --layout: it spreads one sky over the layout's rectangles";
    return false;
  }
  if (request.OneSky && request.Projection != PROJECTION_VIEW) {
    *why = "--one-sky is a view of the desk; it cannot go with --projection " +
           std::string(Projection_Name(request.Projection));
    return false;
  }
  if (request.OneSky && request.Hdr) {
    *why = "--one-sky makes a wallpaper; --out .hdr is for a view, a cube or a panorama";
    return false;
  }
  if (request.HasFov && request.Projection != PROJECTION_VIEW) {
    *why = "--fov sets the view's field; a cube or a panorama sees every direction";
    return false;
  }
  switch (request.Projection) {
    case PROJECTION_VIEW:
      if (request.OneSide) {
        *why = "--size N (one side) is for --projection cube; give WIDTHxHEIGHT";
        return false;
      }
      return true;
    case PROJECTION_CUBE:
      // Applies to the one-number form too, so the caller must have set both Width and Height to
      // N.
      if (request.Width != request.Height) {
        *why = "--projection cube has square faces: --size N, not " + Size_Text(request);
        return false;
      }
      if (request.Width > MAX_CUBE_FACE) {
        *why = "--projection cube: a face of " + std::to_string(request.Width) +
               " is larger than the largest, " + std::to_string(MAX_CUBE_FACE);
        return false;
      }
      return true;
    case PROJECTION_EQUIRECT:
      // A one-number size is refused whatever N is, and the message then shows just that number.
      // 4096x2048 passes, as 2 * 2048 = 4096.
      if (request.OneSide || request.Width != 2 * request.Height) {
        *why = "--projection equirect is twice as wide as high (e.g. 4096x2048), not " +
               (request.OneSide ? std::to_string(request.Width) : Size_Text(request));
        return false;
      }
      // Testing the width is enough, because the height is already known to be half of it;
      // 16384x8192 itself is accepted.
      if (request.Width > MAX_PANORAMA_WIDTH) {
        *why = "--projection equirect: " + Size_Text(request) + " is larger than the largest, " +
               std::to_string(MAX_PANORAMA_WIDTH) + "x" + std::to_string(MAX_PANORAMA_WIDTH / 2);
        return false;
      }
      return true;
  }
  // Reached only by a value outside the enum, since each case above returns.
  return false;
}

bool Check_Projection_Request(const SProjectionRequest& request, std::string* why)
{
  QL_ASSERT(why != nullptr);
  // The size is judged first and the look is skipped if it fails, so why keeps the first reason. A
  // one-sky request lacking both layout and telescope look is told about the layout.
  return Check_Size(request, why) && Check_Look(request, why);
}

std::string Face_File_Name(const std::string& out, ECubeFace face)
{
  // Both separators count. In "out/sky.png" the last part starts at 4 and the dot is at 7, giving
  // "out/sky-px.png". In "a.b/sky" the dot at 1 lies before the start at 4, so the suffix goes to
  // the end: "a.b/sky-px".
  const size_t part = out.find_last_of("/\\");
  const size_t start = part == std::string::npos ? 0 : part + 1;
  size_t dot = out.find_last_of('.');
  // A dot that starts the last part, or sits in a folder name, begins no extension.
  if (dot == std::string::npos || dot <= start) {
    dot = out.size();
  }
  return out.substr(0, dot) + "-" + Cube_Face_Suffix(face) + out.substr(dot);
}
