/*
 * Picks the way to set wallpapers from the session's environment. Choose_Desktop tries the names
 * in CurrentDesktop first, then the sway and Hyprland variables, then plain X11, swaybg and last
 * the portal; the first match decides. When it returns null, reason says what is missing.
 */
#include "desktop.h"

#include <sstream>

#include "gsettingsdesktop.h"
#include "hyprlanddesktop.h"
#include "kdedesktop.h"
#include "portaldesktop.h"
#include "swaybgdesktop.h"
#include "swaydesktop.h"
#include "x11desktop.h"
#include "xfcedesktop.h"

namespace {

// Changes ASCII letters only, so the result does not depend on the locale.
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
    // Compares whole entries: "ubuntu:GNOME" matches "gnome", while "gnome-classic" does not and
    // needs a test of its own. name must be given in lower case.
    if (part == name) {
      return true;
    }
  }
  return false;
}

// A desktop that keeps its settings on the session bus; null without one.
std::unique_ptr<CDesktop> On_Bus(std::unique_ptr<CDesktop> desktop, const SDesktopEnv& env,
                                 std::string* reason)
{
  // The desktop is built before this test so that its Name() can open the message; on failure it
  // is destroyed here.
  if (env.SessionBus.empty()) {
    *reason =
        std::string(desktop->Name()) + ": no D-Bus session (DBUS_SESSION_BUS_ADDRESS is not set)";
    return nullptr;
  }
  return desktop;
}

}  // namespace

std::unique_ptr<CDesktop> Choose_Desktop(const SDesktopEnv& env, std::string* reason)
{
  const std::string& list = env.CurrentDesktop;
  if (Names(list, "x-cinnamon") || Names(list, "cinnamon")) {
    return On_Bus(std::make_unique<CCinnamonDesktop>(env), env, reason);
  }
  if (Names(list, "mate")) {
    return On_Bus(std::make_unique<CMateDesktop>(env), env, reason);
  }
  if (Names(list, "gnome") || Names(list, "unity") || Names(list, "budgie") ||
      Names(list, "gnome-classic") || Names(list, "gnome-flashback")) {
    return On_Bus(std::make_unique<CGnomeDesktop>(env), env, reason);
  }
  if (Names(list, "kde")) {
    return On_Bus(std::make_unique<CKdeDesktop>(env), env, reason);
  }
  if (Names(list, "xfce")) {
    return On_Bus(std::make_unique<CXfceDesktop>(env), env, reason);
  }
  const bool sway = Names(list, "sway");
  const bool hyprland = Names(list, "hyprland");
  // A set SWAYSOCK is enough by itself unless the list names Hyprland. The inner test can
  // therefore fail only when sway was named without a socket.
  if (sway || (!hyprland && !env.SwaySock.empty())) {
    if (env.SwaySock.empty()) {
      *reason = "sway: SWAYSOCK is not set, so sway's IPC socket cannot be found";
      return nullptr;
    }
    return std::make_unique<CSwayDesktop>(env);
  }
  // Same pattern: the signature alone selects Hyprland, and the name without it is an error.
  if (hyprland || !env.HyprlandSignature.empty()) {
    if (env.HyprlandSignature.empty()) {
      *reason = "Hyprland: HYPRLAND_INSTANCE_SIGNATURE is not set, so hyprpaper cannot be found";
      return nullptr;
    }
    return std::make_unique<CHyprlandDesktop>(env);
  }
  // Wayland sessions often set DISPLAY too, for XWayland, so X11 is chosen only when
  // WAYLAND_DISPLAY is empty.
  if (env.WaylandDisplay.empty() && !env.Display.empty()) {
    return std::make_unique<CX11Desktop>(env.Display);
  }
  // Another Wayland compositor: swaybg draws where the compositor has the
  // layer-shell that wlroots compositors share.
  if (!env.WaylandDisplay.empty() && env.HasSwaybg) {
    return std::make_unique<CSwaybgDesktop>(env);
  }
  // Comes after swaybg, so the portal serves Wayland sessions without it.
  if (!env.SessionBus.empty() && (!env.WaylandDisplay.empty() || !env.Display.empty())) {
    return std::make_unique<CPortalDesktop>(env);
  }
  if (env.WaylandDisplay.empty() && env.Display.empty()) {
    *reason = "no display: neither WAYLAND_DISPLAY nor DISPLAY is set";
  } else {
    *reason =
        "this Wayland desktop is unknown and there is no D-Bus session for the desktop portal";
  }
  return nullptr;
}
