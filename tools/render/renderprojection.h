#ifndef RENDERPROJECTION_H
#define RENDERPROJECTION_H

// The renderer's pictures of the sky beyond the wallpaper's view through
// OpenGL: a view with a field of its own, one sky across a layout, the six
// faces of a cube, a panorama, and the light itself as Radiance HDR.

#include <cstdio>
#include <functional>
#include <string>

#include "picture.h"
#include "renderoptions.h"

// True when the options ask for one of them.
bool Is_Sky_Projection(const SRenderOptions& options);

// Renders and writes the picture of seed to name (a cube: its six face files),
// with lines to report (nullptr: none) and a progress line on standard error
// every two seconds of a render that takes longer. A picture for standard
// output goes to to_stdout. Returns the exit code.
int Render_Sky_Projection(const SRenderOptions& options, unsigned int seed, const std::string& name,
                          std::FILE* report, const std::function<bool(const SPicture&)>& to_stdout);

#endif
