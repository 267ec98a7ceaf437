#ifndef COMPOSITORJSON_H
#define COMPOSITORJSON_H

#include <string>
#include <vector>

#include "renderadapter.h"

// What compositors answer in JSON, read with json-glib. Every number is
// range-checked before it is used: a monitor whose place or size lies outside
// what a picture may span is left out.

// sway's get_outputs: the active outputs at their mode's pixels, the focused
// (or primary) one first. False when the text is no JSON array.
bool Sway_Outputs_From_Json(const std::string& text, std::vector<SMonitor>* monitors);

// sway's answer to run_command: true when its first result succeeded, else
// false with sway's error text.
bool Sway_Command_Succeeded(const std::string& text, std::string* error);

// Hyprland's j/monitors, the focused one first. False when it is no JSON array.
bool Hyprland_Monitors_From_Json(const std::string& text, std::vector<SMonitor>* monitors);

// Plasma's screens as a script prints them (a JSON array of {x, y, width,
// height}), screen 0 first. False when it is no such array.
bool Plasma_Screens_From_Json(const std::string& text, std::vector<SMonitor>* monitors);

// Plasma's screens, which it gives in logical pixels, at their outputs'
// pixels: each screen's size times the scale of the enabled output that
// "kscreen-doctor -j" places at the screen's logical place. A screen that no
// output matches keeps its size.
void Plasma_Screens_At_Output_Scale(const std::string& kscreen_json,
                                    std::vector<SMonitor>* screens);

// text as a JSON string literal with its quotes.
std::string Json_Quote(const std::string& text);

// The largest coordinate and size taken from a compositor, so that every sum
// of a place and a size stays far inside an int.
const int MAX_LAYOUT_COORDINATE = 1 << 20;
const int MAX_MONITOR_SIDE = 1 << 16;

#endif
