#ifndef IPCDESKTOPS_H
#define IPCDESKTOPS_H

#include <string>
#include <vector>

#include "renderadapter.h"
#include "wallpaperset.h"

// sway through its IPC socket ($SWAYSOCK): get_outputs for the layout,
// "output <name> bg <file> fill" for each output.
bool Sway_Monitors(std::vector<SMonitor>* monitors, std::string* problem);
bool Sway_Set_Wallpaper(const SWallpaperSet& set, std::string* problem,
                        std::vector<std::string>* notes);

// Hyprland through its request socket ("j/monitors") and hyprpaper through its
// own ("preload <file>", "wallpaper <monitor>,<file>").
bool Hyprland_Monitors(std::vector<SMonitor>* monitors, std::string* problem);
bool Hyprland_Set_Wallpaper(const SWallpaperSet& set, std::string* problem,
                            std::vector<std::string>* notes);

// Any other wlroots compositor: a swaybg of this program's own shows the
// picture on every output ("fill"); the one it started before ends once the
// new one runs.
bool Swaybg_Set_Wallpaper(const std::string& file, std::string* problem);

// The sway command that sets one output's background; names and paths are
// quoted, so spaces and quotes in them stay part of them.
std::string Sway_Background_Command(const std::string& output, const std::string& file);

#endif
