#include "kdedesktop.h"

#include <gio/gio.h>

#include <cstdio>

#include "compositorjson.h"
#include "dbuscall.h"
#include "runtool.h"
#include "x11desktop.h"

namespace {

// Asking the screens is one call; setting them one call per screen.
const int QUERY_BUDGET_MS = 10000;
const int BUS_BUDGET_MS = 20000;
const int TOOL_TIMEOUT_MS = 10000;

// Prints every screen's rectangle, in logical pixels, as JSON:
// [{"x":0,"y":0,"width":..,"height":..}, ...].
const char* const SCREENS_SCRIPT =
    "var all = [];\n"
    "for (var i = 0; i < screenCount; i++) {\n"
    "  var g = screenGeometry(i);\n"
    "  all.push({x: g.x, y: g.y, width: g.width, height: g.height});\n"
    "}\n"
    "print(JSON.stringify(all));\n";

}  // namespace

std::string Kde_Script(int screen, const std::string& uri)
{
  char number[16];
  std::snprintf(number, sizeof(number), "%d", screen);
  const std::string skip =
      screen < 0 ? std::string() : std::string("  if (d.screen != ") + number + ") continue;\n";
  return std::string(
             "var all = desktops();\n"
             "for (var i = 0; i < all.length; i++) {\n"
             "  var d = all[i];\n") +
         skip +
         ""
         "  d.wallpaperPlugin = \"org.kde.image\";\n"
         "  d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
         "  d.writeConfig(\"Image\", " +
         Json_Quote(uri) + ");\n}\n";
}

CKdeDesktop::CKdeDesktop(const SDesktopEnv& env) : Env(env) {}

bool CKdeDesktop::Monitors(std::vector<SMonitor>* monitors, std::string* problem)
{
  Monitors_Where_X_Runs(Env.Display, monitors);
  if (!monitors->empty()) {
    return true;
  }
  // Without X (or RandR) Plasma itself tells where its screens are.
  CBusSession bus(Env.SessionBus, QUERY_BUDGET_MS);
  if (!bus.Open(problem)) {
    return false;
  }
  std::string reason;
  GVariant* reply =
      bus.Call("org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell", "evaluateScript",
               g_variant_new("(s)", SCREENS_SCRIPT), nullptr, &reason);
  if (reply == nullptr) {
    // No shell to ask: the set says why, or its tool sets one picture.
    return true;
  }
  const gchar* printed = nullptr;
  if (g_variant_is_of_type(reply, G_VARIANT_TYPE("(s)"))) {
    g_variant_get(reply, "(&s)", &printed);
  }
  std::vector<SMonitor> screens;
  if (printed != nullptr && Plasma_Screens_From_Json(printed, &screens)) {
    // Plasma's rectangles are logical: a scaled output has more pixels.
    const std::string doctor = Find_On_Path("kscreen-doctor");
    std::string outputs;
    if (!doctor.empty() && Run_Tool({doctor, "-j"}, &outputs, TOOL_TIMEOUT_MS, true) == 0) {
      Plasma_Screens_At_Output_Scale(outputs, &screens);
    }
    *monitors = screens;
  }
  g_variant_unref(reply);
  return true;
}

bool CKdeDesktop::Set(const SWallpaperSet& set, std::string* problem, std::vector<std::string>*)
{
  std::vector<std::string> files = set.MonitorFiles;
  // One picture for all: every screen shows it.
  const bool every_screen = files.empty();
  if (every_screen) {
    files.push_back(set.WholeFile);
  }
  CBusSession bus(Env.SessionBus, BUS_BUDGET_MS);
  bool good = true;
  for (size_t screen = 0; good && screen < files.size(); screen++) {
    GVariant* reply = bus.Call(
        "org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell", "evaluateScript",
        g_variant_new(
            "(s)", Kde_Script(every_screen ? -1 : static_cast<int>(screen), File_Uri(files[screen]))
                       .c_str()),
        nullptr, problem);
    good = reply != nullptr;
    if (reply != nullptr) {
      g_variant_unref(reply);
    }
  }
  if (good) {
    return true;
  }
  // Plasma's own tool sets one picture on every monitor.
  const std::string tool = Find_On_Path("plasma-apply-wallpaperimage");
  if (tool.empty()) {
    return false;
  }
  if (Run_Tool({tool, set.WholeFile}, nullptr, TOOL_TIMEOUT_MS) != 0) {
    *problem += "; plasma-apply-wallpaperimage failed too";
    return false;
  }
  return true;
}
