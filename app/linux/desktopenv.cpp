/*
 * Gathers the session's variables, and whether swaybg can be found, into one SDesktopEnv. An unset
 * variable and an empty one both come out as an empty string, so a desktop need only test empty().
 */
#include "desktopenv.h"

#include <cstdlib>

#include "runtool.h"

namespace {

std::string Env(const char* name)
{
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

SDesktopEnv Read_Desktop_Env()
{
  SDesktopEnv env;
  env.CurrentDesktop = Env("XDG_CURRENT_DESKTOP");
  env.WaylandDisplay = Env("WAYLAND_DISPLAY");
  env.Display = Env("DISPLAY");
  env.SwaySock = Env("SWAYSOCK");
  env.HyprlandSignature = Env("HYPRLAND_INSTANCE_SIGNATURE");
  env.SessionBus = Env("DBUS_SESSION_BUS_ADDRESS");
  env.RuntimeDir = Env("XDG_RUNTIME_DIR");
  env.HasSwaybg = !Find_On_Path("swaybg").empty();
  return env;
}
