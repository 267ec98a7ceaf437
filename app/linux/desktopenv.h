#ifndef DESKTOPENV_H
#define DESKTOPENV_H

#include <string>

// What the environment tells about the running session, read once at start;
// the desktops keep what they need of it and read the environment no more.
struct SDesktopEnv {
  std::string CurrentDesktop;  // XDG_CURRENT_DESKTOP
  std::string WaylandDisplay;
  std::string Display;
  std::string SwaySock;
  std::string HyprlandSignature;
  std::string SessionBus;  // DBUS_SESSION_BUS_ADDRESS
  std::string RuntimeDir;  // XDG_RUNTIME_DIR
  bool HasSwaybg = false;  // swaybg is on PATH
};

SDesktopEnv Read_Desktop_Env();

#endif
