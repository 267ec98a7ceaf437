/*
 * Renders a scene for each monitor into an off-screen bitmap and returns or saves the composed
 * picture. Render_Span_Picture receives Render_Monitor_Scene as a callback, with an SSceneTarget
 * carrying the display context, depth and optional seed through its untyped context pointer.
 * Saving goes through the in-memory version.
 */
#include "spancapture_win.h"

#include "bmpfile.h"
#include "framedriver.h"
#include "qlassert.h"
#include "qlmath.h"
#include "screendib_win.h"
#include "spanpicture.h"
#include "wglsurface_win.h"

namespace {

struct SSceneTarget {
  HDC HdcMain;
  int Bpp;
  const unsigned int* SameSeed;
};

// The scene stands for a screen of its own size: what decides the nebula
// texture resolution is that monitor, not the primary screen.
unsigned char* Render_Monitor_Scene(int width, int height, void* context)
{
  const SSceneTarget* target = static_cast<const SSceneTarget*>(context);
  // Reseeding for each monitor starts every scene from the same state; with NULL the generator
  // simply runs on from one scene to the next.
  if (target->SameSeed != NULL)
    Seed_Random(*target->SameSeed);
  // When the depth is raised, as from 16 to 32 bits, the display's own format no longer fits, so
  // an explicit 32-bit bitmap is made.
  const int target_bpp = Render_Target_Bpp(target->Bpp);
  HBITMAP hdib = target_bpp == target->Bpp ? Create_Screen_Dib(target->HdcMain, width, height)
                                           : Create_Rgb32_Dib(target->HdcMain, width, height);
  QL_ASSERT(hdib != NULL);
  HDC hdc_mem = CreateCompatibleDC(target->HdcMain);
  QL_ASSERT(hdc_mem != NULL);
  HGDIOBJ obj = SelectObject(hdc_mem, hdib);
  QL_ASSERT(obj != NULL);
  unsigned char* buffer = NULL;
  {
    // The inner scope destroys the surface while its bitmap is still selected and its DC still
    // exists.
    CWglSurface surface(hdc_mem, target_bpp, width, height);
    buffer = Render_Frame(surface, width, height);
  }
  // GDI does not delete a bitmap that is selected into a DC, so the old object goes back first.
  SelectObject(hdc_mem, obj);
  const BOOL do_rc = DeleteObject(hdib);
  QL_ASSERT(do_rc != 0);
  const BOOL dd_rc = DeleteDC(hdc_mem);
  QL_ASSERT(dd_rc != 0);
  return buffer;
}

}  // namespace

SPicture Render_Span_Screen_Picture(HDC hdc_main, const SSpanLayout& layout,
                                    const unsigned int* same_seed)
{
  QL_ASSERT(hdc_main != NULL);
  SSceneTarget target = {
      hdc_main, GetDeviceCaps(hdc_main, BITSPIXEL) * GetDeviceCaps(hdc_main, PLANES), same_seed};
  // Rules out palette displays of 8 bits or fewer.
  QL_ASSERT(target.Bpp > 8);
  SPicture picture;
  picture.Pixels.reset(Render_Span_Picture(layout, Render_Monitor_Scene, &target, NULL));
  if (picture.Pixels) {
    picture.Width = layout.Width;
    picture.Height = layout.Height;
  }
  return picture;
}

bool Render_Span_To_Bitmap(HDC hdc_main, const SSpanLayout& layout, const char* bmp_path)
{
  QL_ASSERT(bmp_path != NULL);
  const SPicture picture = Render_Span_Screen_Picture(hdc_main, layout);
  // Without pixels the write is skipped, so an existing file stays as it was.
  return picture.Pixels &&
         Write_Bmp_File(bmp_path, picture.Width, picture.Height, picture.Pixels.get());
}
