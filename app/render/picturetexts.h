#ifndef PICTURETEXTS_H
#define PICTURETEXTS_H

#include <string>
#include <vector>

#include "picture.h"
#include "pngfile.h"

// The text chunks of a saved picture: "Software", "Seed" and "Hour" (of the
// first scene, the primary monitor's), "Width", "Height", for a picture of
// several scenes "Layout" (Format_Layout_Text), every scene setting under its
// registry value name (as the settings hold it now), and "Render": the
// command-line renderer's options that draw the same picture again.
std::vector<SPngText> Picture_Texts(const SPicture& picture);

// The options of the "Render" text: "--seed 7 --width 1920 --height 1080
// --hour 13 --suns 0.15 ..." for a single scene, "--layout ... --suns 0.15 ..."
// for several.
std::string Render_Options_Text(const SPicture& picture);

// The scenes as "WIDTHxHEIGHT+LEFT+TOP:SEED:HOUR", comma-separated in the
// picture's order, e.g. "1920x1080+0+0:3141592653:14,1080x1920+1920+0:2718281:14".
std::string Format_Layout_Text(const std::vector<SPictureScene>& scenes);

// Parses such a text: 1 to MAX_SPAN_MONITORS scenes, sides 1 to 16384, corners
// from 0, seeds 0 to 4294967295, hours 0 to 23, no two scenes overlapping,
// their bounding box (from 0,0: the picture's size, given in width and height)
// within SPAN_LIMITS. On false, error says what is wrong.
bool Parse_Layout_Text(const std::string& text, std::vector<SPictureScene>* scenes, int* width,
                       int* height, std::string* error);

// The scenes and style of a decoded picture from its texts: its "Layout" when
// that fits the picture's size exactly (span for more than one scene), else one
// scene of the whole picture from "Seed" and "Hour". False, and no scenes, when
// the texts say neither, or say something that cannot be the picture.
bool Scenes_From_Texts(const std::vector<SPngText>& texts, SPicture* picture);

#endif
