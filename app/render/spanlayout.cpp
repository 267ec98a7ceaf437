/*
 * Turns a list of monitor rectangles into the layout of one picture, with each scene placed
 * relative to the top left corner of their bounding box. Compose_Span_Layout does this for two or
 * more separate monitors within the limits. Choose_Picture_Layout tries it first when asked for a
 * picture per monitor, and otherwise falls back to a single scene fitted to a pixel budget.
 */
#include "spanlayout.h"

#include "qlassert.h"
#include "rendersize.h"

namespace {

bool Same_Rect(const SScreenRect& a, const SScreenRect& b)
{
  return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

// In 64 bits: coordinates near the int limits must not wrap.
bool Overlap(const SScreenRect& a, const SScreenRect& b)
{
  const int64_t a_right = static_cast<int64_t>(a.Left) + a.Width;
  const int64_t a_bottom = static_cast<int64_t>(a.Top) + a.Height;
  const int64_t b_right = static_cast<int64_t>(b.Left) + b.Width;
  const int64_t b_bottom = static_cast<int64_t>(b.Top) + b.Height;
  // Strict comparisons let monitors share an edge: one spanning 0 to 1920 and another starting at
  // 1920 do not overlap.
  return a.Left < b_right && b.Left < a_right && a.Top < b_bottom && b.Top < a_bottom;
}

bool Within_Side(int64_t side, const SSpanLimits& limits)
{
  return side >= 1 && side <= limits.MaxSide;
}

}  // namespace

bool Compose_Span_Layout(const SScreenRect* monitors, int count, const SSpanLimits& limits,
                         SSpanLayout* layout)
{
  QL_ASSERT(layout != NULL);
  QL_ASSERT(count == 0 || monitors != NULL);
  // Cleared before any test, so a refused list leaves an empty layout with Count 0.
  layout->Width = 0;
  layout->Height = 0;
  layout->Count = 0;

  SScreenRect distinct[MAX_SPAN_MONITORS];
  int distinct_count = 0;
  for (int i = 0; i < count; i++) {
    const SScreenRect& monitor = monitors[i];
    if (!Within_Side(monitor.Width, limits) || !Within_Side(monitor.Height, limits))
      return false;
    // Identical rectangles, as mirrored monitors give, count once. This comes before the capacity
    // and overlap tests, either of which could otherwise refuse the list because of a mere repeat.
    bool seen = false;
    for (int j = 0; j < distinct_count && !seen; j++)
      seen = Same_Rect(distinct[j], monitor);
    if (seen)
      continue;
    if (distinct_count == MAX_SPAN_MONITORS)
      return false;
    for (int j = 0; j < distinct_count; j++) {
      if (Overlap(distinct[j], monitor))
        return false;
    }
    distinct[distinct_count++] = monitor;
  }
  if (distinct_count < 2)
    return false;

  // The bounding box in 64 bits. Monitors 1280x1024 at (-1280, 0) and 1920x1080 at (0, 0) give
  // left -1280 and right 1920, so a picture of 3200x1080.
  int64_t left = distinct[0].Left;
  int64_t top = distinct[0].Top;
  int64_t right = left + distinct[0].Width;
  int64_t bottom = top + distinct[0].Height;
  for (int i = 1; i < distinct_count; i++) {
    const SScreenRect& monitor = distinct[i];
    left = monitor.Left < left ? monitor.Left : left;
    top = monitor.Top < top ? monitor.Top : top;
    const int64_t monitor_right = static_cast<int64_t>(monitor.Left) + monitor.Width;
    const int64_t monitor_bottom = static_cast<int64_t>(monitor.Top) + monitor.Height;
    right = monitor_right > right ? monitor_right : right;
    bottom = monitor_bottom > bottom ? monitor_bottom : bottom;
  }
  const int64_t width = right - left;
  const int64_t height = bottom - top;
  // Both sides are limited before they are multiplied, so the product cannot overflow 64 bits, and
  // the casts to int below lose nothing.
  if (!Within_Side(width, limits) || !Within_Side(height, limits) ||
      width * height > limits.MaxPixels) {
    return false;
  }

  layout->Width = static_cast<int>(width);
  layout->Height = static_cast<int>(height);
  layout->Count = distinct_count;
  // The order of the list is kept, so the first monitor becomes Scenes[0]. In the example above
  // the scenes' Left values become 0 and 1280.
  for (int i = 0; i < distinct_count; i++) {
    SScreenRect& scene = layout->Scenes[i];
    scene = distinct[i];
    scene.Left = static_cast<int>(distinct[i].Left - left);
    scene.Top = static_cast<int>(distinct[i].Top - top);
  }
  return true;
}

// Compares position by position: the same monitors listed in another order count as different,
// while two empty lists are the same.
bool Same_Monitors(const SScreenRect* first, int first_count, const SScreenRect* second,
                   int second_count)
{
  if (first_count != second_count)
    return false;
  for (int i = 0; i < first_count; i++) {
    if (!Same_Rect(first[i], second[i]))
      return false;
  }
  return true;
}

SSpanLayout Single_Layout(int width, int height)
{
  QL_ASSERT(width > 0 && height > 0);
  SSpanLayout layout;
  layout.Width = width;
  layout.Height = height;
  layout.Count = 1;
  layout.Scenes[0] = {0, 0, width, height};
  return layout;
}

SSpanLayout Choose_Picture_Layout(const SScreenRect* monitors, int count, bool per_monitor,
                                  int screen_width, int screen_height, double max_pixels)
{
  // A list longer than MAX_SPAN_MONITORS + 1 is refused as that many would be.
  const int listed = count < MAX_SPAN_MONITORS + 1 ? count : MAX_SPAN_MONITORS + 1;
  SSpanLayout layout;
  // A refused layout is no error here; it leads to the single picture below. Spans are bounded by
  // SPAN_LIMITS, and max_pixels applies only to the single picture.
  if (per_monitor && Compose_Span_Layout(monitors, listed, SPAN_LIMITS, &layout))
    return layout;
  // The screen's sides must be positive. A 3840x2160 screen with 2073600 pixels allowed becomes
  // 1920x1080, as 1921x1081 is still too large. The result is at least 1x1, which Single_Layout
  // requires.
  const SRenderSize size = Fit_Render_Size(screen_width, screen_height, max_pixels);
  return Single_Layout(size.Width, size.Height);
}
