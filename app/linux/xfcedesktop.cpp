/*
 * Sets the XFCE wallpaper by writing picture paths into xfconf over the session bus. Set first
 * lists the existing backdrop properties, then adds one for each named monitor that has none, and
 * finally writes a file path to each property in the list. The monitor name embedded in a property
 * path links it to an entry of the wallpaper set, so building and parsing that path must stay in
 * step.
 */
#include "xfcedesktop.h"

#include <gio/gio.h>

#include <cstdio>

#include "dbuscall.h"
#include "x11desktop.h"

namespace {

const int BUS_BUDGET_MS = 20000;

// The monitor part of an xfconf backdrop property, or empty.
std::string Xfce_Monitor_Of(const std::string& property)
{
  // "/backdrop/screen0/monitorHDMI-1/workspace0/last-image" gives "HDMI-1"; a path without a
  // "/workspace" part after the monitor gives an empty name.
  const std::string marker = "/monitor";
  const size_t start = property.find(marker);
  if (start == std::string::npos) {
    return std::string();
  }
  const size_t name_start = start + marker.size();
  const size_t end = property.find("/workspace", name_start);
  return end == std::string::npos ? std::string() : property.substr(name_start, end - name_start);
}

}  // namespace

std::string Xfce_Image_Property(const std::string& monitor, int workspace)
{
  char number[16];
  std::snprintf(number, sizeof(number), "%d", workspace);
  return "/backdrop/screen0/monitor" + monitor + "/workspace" + number + "/last-image";
}

CXfceDesktop::CXfceDesktop(const SDesktopEnv& env) : Env(env) {}

bool CXfceDesktop::Monitors(std::vector<SMonitor>* monitors, std::string*)
{
  // Finding no monitors is no failure: Set then works from the listed properties and the whole
  // picture.
  Monitors_Where_X_Runs(Env.Display, monitors);
  return true;
}

bool CXfceDesktop::Set(const SWallpaperSet& set, std::string* problem, std::vector<std::string>*)
{
  CBusSession bus(Env.SessionBus, BUS_BUDGET_MS);
  if (!bus.Open(problem)) {
    return false;
  }
  const char* NAME = "org.xfce.Xfconf";
  const char* PATH = "/org/xfce/Xfconf";
  GVariant* all = bus.Call(NAME, PATH, NAME, "GetAllProperties",
                           g_variant_new("(ss)", "xfce4-desktop", "/backdrop"), "(a{sv})", problem);
  std::vector<std::string> properties;
  if (all != nullptr) {
    GVariantIter* iter = nullptr;
    g_variant_get(all, "(a{sv})", &iter);
    const gchar* key = nullptr;
    GVariant* value = nullptr;
    // The loop call frees the previous value each round, and the key is only borrowed, hence the
    // copy. Leaving this loop early would require unreferencing value by hand.
    while (g_variant_iter_loop(iter, "{&sv}", &key, &value)) {
      const std::string property = key;
      const std::string tail = "/last-image";
      if (property.size() > tail.size() &&
          property.compare(property.size() - tail.size(), tail.size(), tail) == 0) {
        properties.push_back(property);
      }
    }
    g_variant_iter_free(iter);
    g_variant_unref(all);
  } else if (problem->find("NoSuchProperty") == std::string::npos &&
             problem->find("not exist") == std::string::npos) {
    // A channel without backdrops is fresh; anything else is a failed call.
    return false;
  }
  // Monitors without any workspace image yet get one for the first workspace.
  for (const SMonitor& monitor : set.Monitors) {
    bool listed = false;
    // Properties added below are searched too, so a monitor name that occurs twice is added once.
    for (const std::string& property : properties) {
      listed = listed || Xfce_Monitor_Of(property) == monitor.Name;
    }
    if (!listed && !monitor.Name.empty()) {
      properties.push_back(Xfce_Image_Property(monitor.Name, 0));
    }
  }
  if (properties.empty()) {
    properties.push_back(Xfce_Image_Property("0", 0));
  }
  bool good = true;
  for (const std::string& property : properties) {
    // A property whose monitor is not in the set, such as a disconnected one, gets the whole
    // picture.
    std::string file = set.WholeFile;
    const std::string monitor = Xfce_Monitor_Of(property);
    for (size_t i = 0; i < set.Monitors.size() && i < set.MonitorFiles.size(); i++) {
      if (set.Monitors[i].Name == monitor) {
        file = set.MonitorFiles[i];
      }
    }
    GVariant* reply = bus.Call(NAME, PATH, NAME, "SetProperty",
                               g_variant_new("(ssv)", "xfce4-desktop", property.c_str(),
                                             g_variant_new_string(file.c_str())),
                               nullptr, problem);
    // The first failed write ends the loop; properties already written keep the new picture.
    if (reply == nullptr) {
      good = false;
      break;
    }
    g_variant_unref(reply);
  }
  return good;
}
