#ifndef SKYPROJECTION_H
#define SKYPROJECTION_H

// How a picture looks at the sky around the centre: the wallpaper's view, the
// six faces of a cube map, or an equirectangular panorama; what sizes each
// takes, and the names of a cube's face files.

#include <string>

#include "cubeface.h"

enum EProjection {
  PROJECTION_VIEW,
  PROJECTION_CUBE,
  PROJECTION_EQUIRECT,
};

// "view", "cube", "equirect".
const char* Projection_Name(EProjection projection);
// Any case; false for any other text.
bool Parse_Projection(const char* text, EProjection* projection);

// The largest cube face and panorama: in memory a face of 4096 and a panorama
// of 16384 x 8192 take the 4K picture's floor times their pixel ratio.
const int MAX_CUBE_FACE = 4096;
const int MAX_PANORAMA_WIDTH = 16384;

// What a command line asks of a projection.
struct SProjectionRequest {
  EProjection Projection = PROJECTION_VIEW;
  int Width = 0;
  int Height = 0;
  bool OneSide = false;  // the size was given as one number N
  bool HasFov = false;
  bool OneSky = false;
  bool HasLayout = false;
  bool DirectionalLook = false;  // the look's sky is a function of direction
  bool Hdr = false;              // the light itself goes to a Radiance file
};

// True when the request can be drawn; else why not, in one line that names
// the option (without "try --help").
bool Check_Projection_Request(const SProjectionRequest& request, std::string* why);

// The file of one face: "sky.png" gives "sky-px.png"; a name without an
// extension gets the suffix at its end.
std::string Face_File_Name(const std::string& out, ECubeFace face);

#endif
