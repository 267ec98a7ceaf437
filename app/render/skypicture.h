#ifndef SKYPICTURE_H
#define SKYPICTURE_H

// Pictures of the telescope sky through the cameras beyond the wallpaper's
// view: a view with a field of its own, one sky across the monitors of a desk,
// a cube face, a panorama; and the texts that say how to draw them again.

#include <string>
#include <vector>

#include "cubeface.h"
#include "picture.h"
#include "pngfile.h"
#include "renderoptions.h"
#include "spanlayout.h"
#include "telescopesky.h"
#include "tiledlight.h"

// The request of a scene from the stored settings and the local hour, with
// the scene's seed.
STelescopeRequest Stored_Telescope_Request(unsigned int seed);

// The camera of each tile of a projection's whole image (width x height; a
// cube face is width x width).
TILE_CAMERA Cube_Face_Tiles(ECubeFace face, int size);
TILE_CAMERA Equirect_Tiles(int width, int height);
// The wallpaper's view with a horizontal field of fov_degrees, tile by tile.
TILE_CAMERA View_Tiles(int width, int height, double fov_degrees);

// A picture of the light of a whole image, toned into bytes (picture.h's rows),
// with one scene of origin; grain_seed as Light_Grain_Seed gives it (a cube's
// faces each take their own).
SPicture Tone_Light_Picture(CTiledLight& light, const SSceneOrigin& origin, uint32_t grain_seed);

// The wallpaper's view with a horizontal field of fov_degrees.
SPicture Render_Sky_View(const STelescopeRequest& request, int width, int height,
                         double fov_degrees, const SSceneOrigin& origin);

// One sky across the layout's scenes (Scenes[0] the primary monitor), the
// primary looking straight ahead with a field of fov_degrees: a span picture
// whose every scene has origin.
SPicture Render_One_Sky(const STelescopeRequest& request, const SSpanLayout& layout,
                        double fov_degrees, const SSceneOrigin& origin);

// True when a change over this layout draws one sky across its scenes: the
// layout has several, the look is the telescope's and SkyAcrossMonitors (read
// now: an edit counts from the next picture) is 1.
bool Wants_One_Sky(const SSpanLayout& layout);

// The change's one sky across the layout, from the generator's state (or
// same_seed, a scene code's) and the local hour; the sequence then moves on
// as a telescope picture moves it.
SPicture Render_One_Sky_Change(const SSpanLayout& layout, const unsigned int* same_seed);

// The grain seed of each cube face.
uint32_t Cube_Face_Grain_Seed(const STelescopeRequest& request, ECubeFace face);

// The texts of a picture drawn by the options (Picture_Texts), with
// "Projection" (view, cube or equirect, and "one-sky" for a desk), for a cube
// face "Face" (px ... nz), and a "Render" text that draws it again.
std::vector<SPngText> Sky_Picture_Texts(const SPicture& picture, const SRenderOptions& options,
                                        const char* face);

#endif
