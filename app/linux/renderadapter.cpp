/*
 * Turns the program's plain picture and monitor values into renderer calls and the results back
 * into plain values. Render_Desktop_Picture seeds the generator, picks one of three ways to render
 * and fills an SLinuxPicture, which can then be cropped, written as PNG or read back. Rows stay
 * bottom-up with padded strides throughout, while monitor coordinates count from the top. The
 * random generator and the fixed hour are state shared with the renderer, so both are set before
 * any scene is drawn.
 */
#include "renderadapter.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>

#include "framedriver.h"
#include "localhour.h"
#include "pngfile.h"
#include "picturetexts.h"
#include "qlmath.h"
#include "renderpicture.h"
#include "skypicture.h"
#include "spanpicture.h"

namespace {

// The renderer's side limit and a picture that a desktop still loads.
const SSpanLimits LIMITS = {16384, 64 * 1024 * 1024};

std::vector<std::pair<std::string, std::string>> To_Pairs(const std::vector<SPngText>& texts)
{
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const SPngText& text : texts) {
    pairs.emplace_back(text.Key, text.Value);
  }
  return pairs;
}

std::vector<SPngText> To_Texts(const std::vector<std::pair<std::string, std::string>>& pairs)
{
  std::vector<SPngText> texts;
  for (const auto& pair : pairs) {
    texts.push_back({pair.first, pair.second});
  }
  return texts;
}

}  // namespace

int Picture_Stride(int width)
{
  return Row_Stride(width);
}

bool Can_Render(std::string* problem)
{
  return Probe_OpenGL(problem);
}

// Fills picture only on success; on false it stays untouched and problem holds the reason.
bool Render_Desktop_Picture(const std::vector<SMonitor>& monitors, const SRenderRequest& request,
                            SLinuxPicture* picture, std::string* problem)
{
  unsigned int seed = request.Seed;
  if (!request.HasSeed) {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    // The low 32 bits of the clock's milliseconds, so that runs at different moments start from
    // different seeds.
    seed = static_cast<unsigned int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count() & 0xFFFFFFFFu);
  }
  Fix_Local_Hour(request.Hour);
  Seed_Random(seed);

  SScreenRect rects[MAX_SPAN_MONITORS];
  // The cut keeps the loop inside rects; a longer monitor list is never spanned, because spanned
  // below tests the full size.
  const int count = static_cast<int>(std::min<size_t>(monitors.size(), MAX_SPAN_MONITORS));
  for (int i = 0; i < count; i++) {
    rects[i] = {monitors[i].X, monitors[i].Y, monitors[i].Width, monitors[i].Height};
  }
  SSpanLayout layout;
  const bool forced = request.ForcedWidth > 0 && request.ForcedHeight > 0;
  // The layout is composed last, only when the request and the monitor count allow a span; if it
  // does not fit LIMITS, one plain picture is rendered instead.
  const bool spanned = !forced && request.PerMonitor && monitors.size() <= MAX_SPAN_MONITORS &&
                       Compose_Span_Layout(rects, count, LIMITS, &layout);
  SPicture rendered;
  try {
    if (spanned && Wants_One_Sky(layout)) {
      // The telescope sky continues across the monitors; the generator holds seed.
      rendered = Render_One_Sky_Change(layout, nullptr);
    } else if (spanned) {
      rendered = Compose_Picture(layout, [&request, seed](const SScreenRect& rect, int) {
        // With SameSeed every scene starts from the same state; otherwise the generator runs on
        // from one monitor to the next and the scenes differ.
        if (request.SameSeed) {
          Seed_Random(seed);
        }
        return Render_Picture(rect.Width, rect.Height);
      });
    } else {
      int width = forced ? request.ForcedWidth : 1920;
      int height = forced ? request.ForcedHeight : 1080;
      if (!forced && !monitors.empty()) {
        // The largest monitor; a desktop scales the one picture to the others.
        const SMonitor& largest = *std::max_element(
            monitors.begin(), monitors.end(), [](const SMonitor& a, const SMonitor& b) {
              // The area is compared in 64 bits, as a product of two int sides could overflow.
              return int64_t(a.Width) * a.Height < int64_t(b.Width) * b.Height;
            });
        // A side of 0 becomes 1 and one of 20000 becomes 16384.
        width = std::min(std::max(largest.Width, 1), LIMITS.MaxSide);
        height = std::min(std::max(largest.Height, 1), LIMITS.MaxSide);
      }
      rendered = Render_Picture(width, height);
    }
  } catch (const std::bad_alloc&) {
    rendered = SPicture();
  }
  // Gives the hour back to the clock; a failed allocation comes through here too, as the catch
  // above turns it into an empty picture.
  Fix_Local_Hour(-1);
  if (rendered.Rows.empty() || rendered.Scenes.empty()) {
    *problem = "the scene could not be rendered (out of memory)";
    return false;
  }
  // The primary scene's seed is the state the whole picture started from.
  picture->Width = rendered.Width;
  picture->Height = rendered.Height;
  // The texts are made before the rows are moved out, while rendered is still whole.
  picture->Texts = To_Pairs(Picture_Texts(rendered));
  picture->Rows = std::move(rendered.Rows);
  picture->Seed = seed;
  picture->Spanned = spanned;
  picture->OriginX = 0;
  picture->OriginY = 0;
  // The origin is the smallest X and Y of all monitors: with monitors at X -1920 and 0 it is
  // -1920, and the left one begins at column 0 of the picture. A spanned layout implies at least
  // one monitor here.
  if (spanned) {
    picture->OriginX = monitors[0].X;
    picture->OriginY = monitors[0].Y;
    for (const SMonitor& monitor : monitors) {
      picture->OriginX = std::min(picture->OriginX, monitor.X);
      picture->OriginY = std::min(picture->OriginY, monitor.Y);
    }
  }
  return true;
}

// Copies pixel by pixel, so rect may lie partly or wholly outside the picture; a side below 1 is
// taken as 1.
SLinuxPicture Crop_Picture(const SLinuxPicture& picture, const SMonitor& rect)
{
  SLinuxPicture part;
  part.Width = std::max(rect.Width, 1);
  part.Height = std::max(rect.Height, 1);
  part.Texts = picture.Texts;
  part.Seed = picture.Seed;
  const int stride = Row_Stride(part.Width);
  const int source_stride = Row_Stride(picture.Width);
  // Zero bytes are black and also fill the padding at the end of each row.
  part.Rows.assign(size_t(stride) * part.Height, 0);
  for (int y = 0; y < part.Height; y++) {
    const int source_y = rect.Y + y;  // from the top
    if (source_y < 0 || source_y >= picture.Height) {
      continue;
    }
    const unsigned char* source =
        picture.Rows.data() + size_t(picture.Height - 1 - source_y) * source_stride;
    unsigned char* target = part.Rows.data() + size_t(part.Height - 1 - y) * stride;
    for (int x = 0; x < part.Width; x++) {
      const int source_x = rect.X + x;
      if (source_x >= 0 && source_x < picture.Width) {
        std::memcpy(target + 3 * x, source + 3 * source_x, 3);
      }
    }
  }
  return part;
}

bool Write_Picture_Png(const std::string& path, const SLinuxPicture& picture)
{
  return Write_Png_File(path.c_str(), picture.Width, picture.Height, picture.Rows.data(),
                        To_Texts(picture.Texts));
}

// Seed, Spanned and the origin are not restored and keep their defaults; the texts carry what the
// file says about the scene. On false picture is unchanged.
bool Read_Picture_Png(const std::string& path, SLinuxPicture* picture)
{
  SPicture read;
  std::vector<SPngText> texts;
  if (!Read_Png_File(path.c_str(), &read, &texts)) {
    return false;
  }
  *picture = SLinuxPicture();
  picture->Width = read.Width;
  picture->Height = read.Height;
  picture->Rows = std::move(read.Rows);
  picture->Texts = To_Pairs(texts);
  return true;
}

// The first pair with the key wins. The pointer leads into picture.Texts, so it holds only while
// that vector lives unchanged.
const std::string* Find_Picture_Text(const SLinuxPicture& picture, const char* key)
{
  for (const auto& pair : picture.Texts) {
    if (pair.first == key) {
      return &pair.second;
    }
  }
  return nullptr;
}
