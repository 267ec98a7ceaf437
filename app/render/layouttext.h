#ifndef LAYOUTTEXT_H
#define LAYOUTTEXT_H

// A picture's scenes as text, for its "Layout" text chunk and the renderer's
// --layout option.

#include <string>
#include <vector>

#include "picture.h"

// The scenes as "WIDTHxHEIGHT+LEFT+TOP:SEED:HOUR", comma-separated in the
// picture's order, e.g. "1920x1080+0+0:3141592653:14,1080x1920+1920+0:2718281:14".
std::string Format_Layout_Text(const std::vector<SPictureScene>& scenes);

// Parses such a text: 1 to MAX_SPAN_MONITORS scenes, sides 1 to 16384, corners
// from 0, seeds 0 to 4294967295, hours 0 to 23, no two scenes overlapping,
// their bounding box (from 0,0: the picture's size, given in width and height)
// within SPAN_LIMITS. On false, error says what is wrong.
bool Parse_Layout_Text(const std::string& text, std::vector<SPictureScene>* scenes, int* width,
                       int* height, std::string* error);

// A whole decimal number from 0 to upper, digits only.
bool Parse_Decimal(const std::string& text, unsigned long long upper, unsigned long long* value);

#endif
