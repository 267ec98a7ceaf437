#ifndef DESKTOP_H
#define DESKTOP_H

#include <string>
#include <vector>

#include "renderadapter.h"
#include "wallpaperset.h"

// The desktops the program knows, each set the way it reads its wallpaper.
enum class EDesktop {
  NONE,
  X11,
  GNOME,
  CINNAMON,
  MATE,
  KDE,
  XFCE,
  SWAY,
  HYPRLAND,
  WLROOTS,  // another wlroots compositor, through swaybg
  PORTAL
};

// What the environment tells about the running session.
struct SDesktopEnv {
  std::string CurrentDesktop;  // XDG_CURRENT_DESKTOP
  std::string WaylandDisplay;
  std::string Display;
  std::string SwaySock;
  std::string HyprlandSignature;
  std::string SessionBus;  // DBUS_SESSION_BUS_ADDRESS
  bool HasSwaybg = false;  // swaybg is on PATH
};

SDesktopEnv Read_Desktop_Env();

// The desktop to set; NONE with a one-line reason when there is none to use.
EDesktop Choose_Desktop(const SDesktopEnv& env, std::string* reason);

const char* Desktop_Name(EDesktop desktop);

// The monitors as the desktop lays them out, the primary first. True with no
// monitors when the desktop does not tell; false with a reason when it cannot
// be reached.
bool Query_Monitors(EDesktop desktop, std::vector<SMonitor>* monitors, std::string* problem);

// True when the desktop takes one file per monitor.
bool Wants_Monitor_Files(EDesktop desktop);

// Sets the wallpaper; false with a one-line reason. notes collects what went
// partly wrong (a monitor gone since the query) without failing the change.
bool Set_Desktop_Wallpaper(EDesktop desktop, const SWallpaperSet& set, std::string* problem,
                           std::vector<std::string>* notes);

#endif
