/*
 * Joins the pictures of a layout's scenes into one picture whose rows are stored bottom first,
 * three bytes a pixel. Compose_Picture asks the callback for one scene at a time and hands its
 * rows to Place_Scene, which finds their place and copies them. Picture and scene rows each have
 * their own stride, so rows are copied one by one.
 */
#include "spanpicture.h"

#include <cstddef>
#include <cstring>

#include "framedriver.h"
#include "qlassert.h"

void Place_Scene(unsigned char* picture, int picture_width, int picture_height,
                 const unsigned char* scene, const SScreenRect& rect)
{
  QL_ASSERT(picture != NULL && scene != NULL);
  QL_ASSERT(rect.Left >= 0 && rect.Top >= 0 && rect.Width > 0 && rect.Height > 0);
  QL_ASSERT(rect.Left + rect.Width <= picture_width);
  QL_ASSERT(rect.Top + rect.Height <= picture_height);
  const size_t picture_stride = static_cast<size_t>(Row_Stride(picture_width));
  const size_t scene_stride = static_cast<size_t>(Row_Stride(rect.Width));
  // Pixel bytes alone, without the scene row's fill bytes, which would overwrite the picture to
  // the right of the rectangle.
  const size_t row_bytes = static_cast<size_t>(rect.Width) * 3;
  // Both are bottom-up: the scene's bottom row lies on the picture's row that is
  // counted from the bottom up to the rectangle's lower edge.
  const int bottom = picture_height - (rect.Top + rect.Height);
  // For example, a 720-row scene at Top 0 of a 1080-row picture has bottom = 360, so its row 0
  // lands on stored row 360.
  for (int y = 0; y < rect.Height; y++) {
    unsigned char* target = picture + static_cast<size_t>(bottom + y) * picture_stride +
                            static_cast<size_t>(rect.Left) * 3;
    std::memcpy(target, scene + static_cast<size_t>(y) * scene_stride, row_bytes);
  }
}

SPicture Compose_Picture(const SSpanLayout& layout, const RENDER_SCENE& render_scene)
{
  QL_ASSERT(layout.Width > 0 && layout.Height > 0);
  QL_ASSERT(layout.Count >= 1 && layout.Count <= MAX_SPAN_MONITORS);
  const SScreenRect& first = layout.Scenes[0];
  if (layout.Count == 1 && first.Left == 0 && first.Top == 0 && first.Width == layout.Width &&
      first.Height == layout.Height) {
    return render_scene(first, 0);
  }
  SPicture picture;
  picture.Width = layout.Width;
  picture.Height = layout.Height;
  picture.Style = layout.Count > 1 ? PICTURE_SPAN : PICTURE_SINGLE;
  // Zeroed: black between the monitors and in the fill bytes.
  picture.Rows.resize(static_cast<size_t>(Row_Stride(layout.Width)) *
                      static_cast<size_t>(layout.Height));
  for (int i = 0; i < layout.Count; i++) {
    const SScreenRect& rect = layout.Scenes[i];
    // Lives for one turn of the loop, so one scene's rows at most are held here beside the
    // picture.
    const SPicture scene = render_scene(rect, i);
    QL_ASSERT(scene.Width == rect.Width && scene.Height == rect.Height && !scene.Scenes.empty());
    Place_Scene(picture.Rows.data(), layout.Width, layout.Height, scene.Rows.data(), rect);
    picture.Scenes.push_back({rect, scene.Scenes[0].Origin});
  }
  return picture;
}
