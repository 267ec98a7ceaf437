#ifndef PICTURETEXTS_H
#define PICTURETEXTS_H

#include <string>
#include <vector>

#include "framedriver.h"
#include "pngfile.h"

// The text chunks of a saved picture: "Software", "Seed", "Width", "Height",
// "Hour", every scene setting under its registry value name (as the settings
// hold it now), and "Render": the command-line renderer's options that draw
// the same picture again, and "Code": the scene code that draws it at any size.
std::vector<SPngText> Picture_Texts(const SSceneOrigin& origin, int width, int height);

// The options of the "Render" text, e.g. "--seed 7 --width 1920 --height 1080
// --hour 13 --suns 0.15 ...".
std::string Render_Options_Text(const SSceneOrigin& origin, int width, int height);

#endif
