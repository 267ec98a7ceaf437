#include "desktop.h"

#include <cstdlib>
#include <sstream>

#include "dbusdesktops.h"
#include "gsettingsdesktop.h"
#include "ipcdesktops.h"
#include "runtool.h"
#include "x11desktop.h"

namespace {

std::string Env(const char* name)
{
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string Lower(std::string text)
{
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

// True when the colon-separated list names the desktop.
bool Names(const std::string& list, const char* name)
{
  std::istringstream parts(Lower(list));
  std::string part;
  while (std::getline(parts, part, ':')) {
    if (part == name) {
      return true;
    }
  }
  return false;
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
  env.HasSwaybg = !Find_On_Path("swaybg").empty();
  return env;
}

EDesktop Choose_Desktop(const SDesktopEnv& env, std::string* reason)
{
  const std::string& list = env.CurrentDesktop;
  EDesktop named = EDesktop::NONE;
  if (Names(list, "x-cinnamon") || Names(list, "cinnamon")) {
    named = EDesktop::CINNAMON;
  } else if (Names(list, "mate")) {
    named = EDesktop::MATE;
  } else if (Names(list, "gnome") || Names(list, "unity") || Names(list, "budgie") ||
             Names(list, "gnome-classic") || Names(list, "gnome-flashback")) {
    named = EDesktop::GNOME;
  } else if (Names(list, "kde")) {
    named = EDesktop::KDE;
  } else if (Names(list, "xfce")) {
    named = EDesktop::XFCE;
  } else if (Names(list, "sway")) {
    named = EDesktop::SWAY;
  } else if (Names(list, "hyprland")) {
    named = EDesktop::HYPRLAND;
  }
  if (named == EDesktop::SWAY || (named == EDesktop::NONE && !env.SwaySock.empty())) {
    if (env.SwaySock.empty()) {
      *reason = "sway: SWAYSOCK is not set, so sway's IPC socket cannot be found";
      return EDesktop::NONE;
    }
    return EDesktop::SWAY;
  }
  if (named == EDesktop::HYPRLAND || (named == EDesktop::NONE && !env.HyprlandSignature.empty())) {
    if (env.HyprlandSignature.empty()) {
      *reason = "Hyprland: HYPRLAND_INSTANCE_SIGNATURE is not set, so hyprpaper cannot be found";
      return EDesktop::NONE;
    }
    return EDesktop::HYPRLAND;
  }
  const bool needs_bus = named == EDesktop::GNOME || named == EDesktop::CINNAMON ||
                         named == EDesktop::MATE || named == EDesktop::KDE ||
                         named == EDesktop::XFCE;
  if (needs_bus) {
    if (env.SessionBus.empty()) {
      *reason = std::string(Desktop_Name(named)) +
                ": no D-Bus session (DBUS_SESSION_BUS_ADDRESS is not set)";
      return EDesktop::NONE;
    }
    return named;
  }
  if (env.WaylandDisplay.empty() && !env.Display.empty()) {
    return EDesktop::X11;
  }
  // Another Wayland compositor: swaybg draws where the compositor has the
  // layer-shell that wlroots compositors share.
  if (!env.WaylandDisplay.empty() && env.HasSwaybg) {
    return EDesktop::WLROOTS;
  }
  if (!env.SessionBus.empty() && (!env.WaylandDisplay.empty() || !env.Display.empty())) {
    return EDesktop::PORTAL;
  }
  if (env.WaylandDisplay.empty() && env.Display.empty()) {
    *reason = "no display: neither WAYLAND_DISPLAY nor DISPLAY is set";
  } else {
    *reason =
        "this Wayland desktop is unknown and there is no D-Bus session for the desktop portal";
  }
  return EDesktop::NONE;
}

const char* Desktop_Name(EDesktop desktop)
{
  switch (desktop) {
    case EDesktop::NONE:
      return "none";
    case EDesktop::X11:
      return "X11";
    case EDesktop::GNOME:
      return "GNOME";
    case EDesktop::CINNAMON:
      return "Cinnamon";
    case EDesktop::MATE:
      return "MATE";
    case EDesktop::KDE:
      return "KDE Plasma";
    case EDesktop::XFCE:
      return "XFCE";
    case EDesktop::SWAY:
      return "sway";
    case EDesktop::HYPRLAND:
      return "Hyprland";
    case EDesktop::WLROOTS:
      return "Wayland (swaybg)";
    case EDesktop::PORTAL:
      return "desktop portal";
  }
  return "none";
}

bool Query_Monitors(EDesktop desktop, std::vector<SMonitor>* monitors, std::string* problem)
{
  monitors->clear();
  const bool have_x = !Env("DISPLAY").empty();
  switch (desktop) {
    case EDesktop::SWAY:
      return Sway_Monitors(monitors, problem);
    case EDesktop::HYPRLAND:
      return Hyprland_Monitors(monitors, problem);
    case EDesktop::GNOME:
      // Wayland GNOME tells its layout through Mutter; on X11 RandR knows it.
      if (!Env("WAYLAND_DISPLAY").empty() && Mutter_Monitors(monitors)) {
        return true;
      }
      // Without RandR the desktop gets one picture.
      if (have_x) {
        std::string ignored;
        X11_Monitors(monitors, &ignored);
      }
      return true;
    case EDesktop::X11:
      return X11_Monitors(monitors, problem);
    case EDesktop::NONE:
      return true;
    default:
      // The other desktops' layouts come from RandR where X runs; otherwise
      // the desktop gets one picture.
      if (have_x) {
        std::string ignored;
        X11_Monitors(monitors, &ignored);
      }
      return true;
  }
}

bool Wants_Monitor_Files(EDesktop desktop)
{
  return desktop == EDesktop::SWAY || desktop == EDesktop::HYPRLAND || desktop == EDesktop::KDE ||
         desktop == EDesktop::XFCE;
}

bool Set_Desktop_Wallpaper(EDesktop desktop, const SWallpaperSet& set, std::string* problem,
                           std::vector<std::string>* notes)
{
  switch (desktop) {
    case EDesktop::X11:
      return X11_Set_Root(*set.Picture, set.Monitors, problem);
    case EDesktop::GNOME:
    case EDesktop::CINNAMON:
    case EDesktop::MATE:
      return GSettings_Set_Wallpaper(desktop == EDesktop::GNOME      ? EGSettingsDesktop::GNOME
                                     : desktop == EDesktop::CINNAMON ? EGSettingsDesktop::CINNAMON
                                                                     : EGSettingsDesktop::MATE,
                                     set.WholeFile, set.Picture->Spanned, problem);
    case EDesktop::KDE:
      return Kde_Set_Wallpaper(set, problem);
    case EDesktop::XFCE:
      return Xfce_Set_Wallpaper(set, problem);
    case EDesktop::SWAY:
      return Sway_Set_Wallpaper(set, problem, notes);
    case EDesktop::HYPRLAND:
      return Hyprland_Set_Wallpaper(set, problem, notes);
    case EDesktop::WLROOTS:
      // A compositor that swaybg cannot draw on may still have a portal.
      if (Swaybg_Set_Wallpaper(set.WholeFile, problem)) {
        return true;
      }
      if (Env("DBUS_SESSION_BUS_ADDRESS").empty()) {
        return false;
      }
      {
        const std::string swaybg_problem = *problem;
        problem->clear();
        if (Portal_Set_Wallpaper(set.WholeFile, problem)) {
          return true;
        }
        *problem = swaybg_problem + "; " + *problem;
        return false;
      }
    case EDesktop::PORTAL:
      return Portal_Set_Wallpaper(set.WholeFile, problem);
    case EDesktop::NONE:
      break;
  }
  *problem = "no desktop to set";
  return false;
}
