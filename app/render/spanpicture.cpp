/*
 * Assembles one picture from separately rendered scenes. Render_Span_Picture allocates the whole
 * picture, then for each rectangle calls the render callback, copies the result in with
 * Place_Scene and frees it before the next one. At most one scene buffer is therefore held beside
 * the picture. Any failure gives up the whole picture, so a caller never receives a partly filled
 * one.
 */
#include "spanpicture.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "framedriver.h"
#include "qlassert.h"
#include "qlmath.h"

void Place_Scene(unsigned char* picture, int picture_width, int picture_height,
                 const unsigned char* scene, const SScreenRect& rect)
{
  QL_ASSERT(picture != NULL && scene != NULL);
  QL_ASSERT(rect.Left >= 0 && rect.Top >= 0 && rect.Width > 0 && rect.Height > 0);
  QL_ASSERT(rect.Left + rect.Width <= picture_width);
  QL_ASSERT(rect.Top + rect.Height <= picture_height);
  const size_t picture_stride = static_cast<size_t>(Row_Stride(picture_width));
  const size_t scene_stride = static_cast<size_t>(Row_Stride(rect.Width));
  // Only the pixels are copied, without the fill bytes at the end of a scene's row; those would
  // land on the neighbouring scene's pixels.
  const size_t row_bytes = static_cast<size_t>(rect.Width) * 3;
  // Both are bottom-up: the scene's bottom row lies on the picture's row that is
  // counted from the bottom up to the rectangle's lower edge.
  const int bottom = picture_height - (rect.Top + rect.Height);
  // In a picture 1080 high, a scene 720 high at Top 0 has bottom 360, so its rows fill picture
  // rows 360 to 1079, the topmost ones.
  for (int y = 0; y < rect.Height; y++) {
    // The casts come before the multiplication, so the byte offset is computed in size_t and not
    // in int.
    unsigned char* target = picture + static_cast<size_t>(bottom + y) * picture_stride +
                            static_cast<size_t>(rect.Left) * 3;
    std::memcpy(target, scene + static_cast<size_t>(y) * scene_stride, row_bytes);
  }
}

unsigned char* Render_Span_Picture(const SSpanLayout& layout, RENDER_SCENE render_scene,
                                   void* context, unsigned int* seeds)
{
  QL_ASSERT(render_scene != NULL);
  QL_ASSERT(layout.Width > 0 && layout.Height > 0);
  QL_ASSERT(layout.Count >= 1 && layout.Count <= MAX_SPAN_MONITORS);
  const size_t size =
      static_cast<size_t>(Row_Stride(layout.Width)) * static_cast<size_t>(layout.Height);
  // Zeroed: black between the monitors and in the fill bytes.
  unsigned char* picture = new (std::nothrow) unsigned char[size]();
  if (picture == NULL)
    return NULL;
  for (int i = 0; i < layout.Count; i++) {
    const SScreenRect& rect = layout.Scenes[i];
    // The state must be read before the scene is rendered, because rendering draws from the
    // generator and moves it on.
    if (seeds != NULL)
      seeds[i] = Get_Random_State();
    unsigned char* scene = render_scene(rect.Width, rect.Height, context);
    if (scene == NULL) {
      delete[] picture;
      return NULL;
    }
    Place_Scene(picture, layout.Width, layout.Height, scene, rect);
    // The callback hands over ownership, so its buffer must come from new[].
    delete[] scene;
  }
  return picture;
}
