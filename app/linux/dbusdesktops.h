#ifndef DBUSDESKTOPS_H
#define DBUSDESKTOPS_H

#include <string>
#include <vector>

#include "renderadapter.h"
#include "wallpaperset.h"

// XFCE through xfconf on the session bus: every monitor's and workspace's
// last-image in the xfce4-desktop channel.
bool Xfce_Set_Wallpaper(const SWallpaperSet& set, std::string* problem);

// The xfconf property of a monitor's workspace
// ("/backdrop/screen0/monitorX/workspaceN/last-image").
std::string Xfce_Image_Property(const std::string& monitor, int workspace);

// KDE Plasma: PlasmaShell's evaluateScript on the session bus, one call per
// monitor; plasma-apply-wallpaperimage where the call cannot be made.
bool Kde_Set_Wallpaper(const SWallpaperSet& set, std::string* problem);

// The Plasma script that gives every desktop of screen its image.
std::string Kde_Script(int screen, const std::string& uri);

// The desktop portal's Wallpaper interface; waits for its answer.
bool Portal_Set_Wallpaper(const std::string& file, std::string* problem);

// The logical monitors from Mutter's DisplayConfig (GNOME on Wayland).
bool Mutter_Monitors(std::vector<SMonitor>* monitors);

#endif
