/*
 * Renders the telescope sky into 24-bit pictures through window, cube face and panorama cameras. A
 * TILE_CAMERA builds the camera for one tile, CTiledLight uses it to produce rows of light, and
 * Tone_Rows_Into_Picture turns those rows into bytes stored bottom row first. Views and desks go
 * through Render_Window, which places one window inside a larger picture; Tone_Light_Picture tones
 * a whole image band by band. Each finished picture records its scenes with their origin, from
 * which Sky_Picture_Texts writes the options that draw it again.
 */
#include "skypicture.h"

#include <cstring>

#include "deepfield.h"
#include "deepmath.h"
#include "localhour.h"
#include "qlmath.h"
#include "settings.h"
#include "framedriver.h"
#include "oneskylayout.h"
#include "picturetexts.h"
#include "projectioncameras.h"
#include "qlassert.h"

namespace {

// A window onto the image plane, one tile of it.
TILE_CAMERA Window_Tiles(const SWindowCamera& window)
{
  // The window is captured by value because the returned function outlives the argument. A tile at
  // X 256 of a window whose Left is -960 gets a camera with Left -704, so neighbouring tiles join
  // on the same image plane.
  return [window](const SPixelRect& tile) {
    SWindowCamera part = window;
    part.Left += tile.X;
    part.Top += tile.Y;
    part.Width = tile.Width;
    part.Height = tile.Height;
    return std::unique_ptr<CSkyCamera>(new CWindowSkyCamera(part));
  };
}

// A window rendered whole: one view of the sky for the whole monitor, as the
// wallpaper's view is made.
void Render_Window(const STelescopeSky& sky, const SWindowCamera& window, uint32_t grain_seed,
                   SPicture* picture, const SScreenRect& rect)
{
  // The longer side as tile size makes a single tile cover the window in both directions. The
  // window must have rect's width and height, since the rows come from the one and their place
  // from the other.
  const int side = window.Width > window.Height ? window.Width : window.Height;
  CTiledLight light(sky, window.Width, window.Height, Window_Tiles(window), side);
  // The stride is the whole picture's, not the window's, so each step down a row passes over the
  // neighbouring monitors. For a scene 1080 high at Top 0 in a picture 1440 high, the scene's
  // bottom row lies 1440 - 0 - 1080 = 360 rows into the data.
  const size_t stride = static_cast<size_t>(Row_Stride(picture->Width));
  // The scene's rows inside the picture, stored bottom row first.
  unsigned char* bottom_left =
      picture->Rows.data() +
      static_cast<size_t>(picture->Height - rect.Top - rect.Height) * stride +
      static_cast<size_t>(rect.Left) * 3;
  for (int y = 0; y < window.Height; y++) {
    const float* row = light.Row(y);
    // Tone_Rows_Into_Picture counts rows of a picture of the scene's height.
    Tone_Rows_Into_Picture(row, window.Width, y, 1, window.Height, grain_seed, bottom_left, stride);
  }
}

}  // namespace

STelescopeRequest Stored_Telescope_Request(unsigned int seed)
{
  STelescopeRequest request;
  request.Seed = seed;
  request.Settings = Stored_Deep_Field_Settings();
  return request;
}

TILE_CAMERA Cube_Face_Tiles(ECubeFace face, int size)
{
  return [face, size](const SPixelRect& tile) {
    return std::unique_ptr<CSkyCamera>(new CCubeFaceCamera(face, size, tile));
  };
}

TILE_CAMERA View_Tiles(int width, int height, double fov_degrees)
{
  return Window_Tiles(View_Window_Camera(width, height, fov_degrees));
}

TILE_CAMERA Equirect_Tiles(int width, int height)
{
  return [width, height](const SPixelRect& tile) {
    return std::unique_ptr<CSkyCamera>(new CEquirectCamera(width, height, tile));
  };
}

SPicture Tone_Light_Picture(CTiledLight& light, const SSceneOrigin& origin, uint32_t grain_seed)
{
  SPicture picture;
  picture.Width = light.Width();
  picture.Height = light.Height();
  const size_t stride = static_cast<size_t>(Row_Stride(picture.Width));
  picture.Rows.assign(stride * static_cast<size_t>(picture.Height), 0);
  for (int y = 0; y < picture.Height;) {
    // Called for its effect: Band_Top and Band_Rows describe the band that holds the row last
    // asked for, so the row must be fetched before they are read. With a band of 256 rows from row
    // 256, y = 256 gives rows = 256 and the loop moves on to 512.
    light.Row(y);
    const int rows = light.Band_Top() + light.Band_Rows() - y;
    Tone_Rows_Into_Picture(light.Row(y), picture.Width, y, rows, picture.Height, grain_seed,
                           picture.Rows.data(), stride);
    y += rows;
  }
  picture.Scenes.push_back({{0, 0, picture.Width, picture.Height}, origin});
  return picture;
}

SPicture Render_Sky_View(const STelescopeRequest& request, int width, int height,
                         double fov_degrees, const SSceneOrigin& origin)
{
  const STelescopeSky sky = Make_Telescope_Sky(request);
  SPicture picture;
  picture.Width = width;
  picture.Height = height;
  picture.Rows.assign(static_cast<size_t>(Row_Stride(width)) * static_cast<size_t>(height), 0);
  Render_Window(sky, View_Window_Camera(width, height, fov_degrees), Light_Grain_Seed(request),
                &picture, {0, 0, width, height});
  picture.Scenes.push_back({{0, 0, width, height}, origin});
  return picture;
}

SPicture Render_One_Sky(const STelescopeRequest& request, const SSpanLayout& layout,
                        double fov_degrees, const SSceneOrigin& origin)
{
  QL_ASSERT(layout.Count >= 1);
  // One sky serves all the monitors; only the cameras and grain seeds differ, so stars and clouds
  // continue from one screen to the next.
  const STelescopeSky sky = Make_Telescope_Sky(request);
  SWindowCamera cameras[MAX_SPAN_MONITORS];
  Compose_One_Sky_Cameras(layout, fov_degrees, cameras);
  SPicture picture;
  picture.Width = layout.Width;
  picture.Height = layout.Height;
  // Zero filled, so parts of the desk's bounding box that no monitor covers stay black. The
  // factors are widened before multiplying, as the product may exceed an int.
  picture.Rows.assign(
      static_cast<size_t>(Row_Stride(layout.Width)) * static_cast<size_t>(layout.Height), 0);
  for (int i = 0; i < layout.Count; i++) {
    // Every monitor's grain from its place on the desk's plane, as one picture's.
    Render_Window(sky, cameras[i],
                  Deep_Hash(Light_Grain_Seed(request), static_cast<uint32_t>(i), 5u), &picture,
                  layout.Scenes[i]);
    picture.Scenes.push_back({layout.Scenes[i], origin});
  }
  // A layout with one scene yields an ordinary single picture, not marked as one sky.
  picture.Style = layout.Count > 1 ? PICTURE_SPAN : PICTURE_SINGLE;
  picture.OneSky = layout.Count > 1;
  return picture;
}

bool Wants_One_Sky(const SSpanLayout& layout)
{
  // Comes before the tests, so the setting is read afresh even when the layout has a single scene.
  SkyAcrossMonitors.Reload();
  return layout.Count > 1 && SkyAcrossMonitors.Get_Value() &&
         Scene_Style() == SCENE_STYLE_TELESCOPE;
}

SPicture Render_One_Sky_Change(const SSpanLayout& layout, const unsigned int* same_seed)
{
  if (same_seed != nullptr) {
    Seed_Random(*same_seed);
  }
  // Taken after any reseeding and before the draws below: this state is the scene's seed, recorded
  // in its origin. Read after the draws, it would name a different scene than a given same_seed.
  const unsigned int seed = Get_Random_State();
  for (int i = 0; i < 3; i++) {
    Random_Draw();
  }
  const SSceneOrigin origin = {seed, Get_Local_Hour()};
  return Render_One_Sky(Stored_Telescope_Request(seed), layout, DEFAULT_VIEW_FOV_DEGREES, origin);
}

uint32_t Cube_Face_Grain_Seed(const STelescopeRequest& request, ECubeFace face)
{
  // The last argument differs from the one for monitors in Render_One_Sky, so a face and a monitor
  // never hash the same three inputs.
  return Deep_Hash(Light_Grain_Seed(request), static_cast<uint32_t>(face) + 1u, 11u);
}

std::vector<SPngText> Sky_Picture_Texts(const SPicture& picture, const SRenderOptions& options,
                                        const char* face)
{
  std::vector<SPngText> texts = Picture_Texts(picture);
  SRenderOptions again;
  // A desk is described by its scenes, each with its rectangle and origin; any other picture by
  // one seed and hour.
  if (options.OneSky) {
    again.Layout = picture.Scenes;
    again.OneSky = true;
  } else {
    const SSceneOrigin origin = Primary_Origin(picture);
    again.Seed = origin.Seed;
    again.Hour = origin.Hour;
  }
  again.Width = picture.Width;
  again.Height = picture.Height;
  again.Projection = options.Projection;
  again.HasFov = options.HasFov;
  again.Fov = options.Fov;
  const std::string projection = options.OneSky ? "one-sky" : Projection_Name(options.Projection);
  // Replaces the value in place, so the order of the texts is kept; a picture without a "Render"
  // text gains none here.
  for (SPngText& text : texts) {
    if (text.Key == "Render") {
      text.Value = Render_Text(again);
    }
  }
  // "one-sky" is added here only for a desk of one monitor, whose picture has OneSky false
  // although the option was set.
  if (!picture.OneSky) {
    texts.push_back({"Projection", projection});
  }
  if (face != nullptr) {
    texts.push_back({"Face", face});
  }
  return texts;
}
