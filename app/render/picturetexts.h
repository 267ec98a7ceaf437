#ifndef PICTURETEXTS_H
#define PICTURETEXTS_H

#include <string>
#include <vector>

#include "picture.h"
#include "pngfile.h"

// The text chunks of a saved picture: "Software", "Seed" and "Hour" (of the
// first scene, the primary monitor's), "Width", "Height", for a picture of
// several scenes "Layout" (Format_Layout_Text), every scene setting under its
// registry value name (as the settings hold it now), "Render": the
// command-line renderer's options that draw the same picture again, and "Code":
// the scene code of the first scene, which draws it at any size.
std::vector<SPngText> Picture_Texts(const SPicture& picture);

// The options of the "Render" text: "--seed 7 --width 1920 --height 1080
// --hour 13 --suns 0.15 ..." for a single scene, "--layout ... --suns 0.15 ..."
// for several.
std::string Render_Options_Text(const SPicture& picture);

// The scenes and style of a decoded picture from its texts: its "Layout" when
// that fits the picture's size exactly (span for more than one scene), else one
// scene of the whole picture from "Seed" and "Hour". False, and no scenes, when
// the texts say neither, or say something that cannot be the picture.
bool Scenes_From_Texts(const std::vector<SPngText>& texts, SPicture* picture);

#endif
