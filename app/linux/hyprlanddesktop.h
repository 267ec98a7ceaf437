#ifndef HYPRLANDDESKTOP_H
#define HYPRLANDDESKTOP_H

#include <string>
#include <vector>

#include "desktopbackend.h"
#include "desktopenv.h"

// Hyprland through its request socket ("j/monitors") and hyprpaper through its
// own ("preload <file>", "wallpaper <monitor>,<file>").
class CHyprlandDesktop : public CDesktop {
public:
  explicit CHyprlandDesktop(const SDesktopEnv& env);
  const char* Name() const override { return "Hyprland"; }
  bool Monitors(std::vector<SMonitor>* monitors, std::string* problem) override;
  bool Wants_Monitor_Files() const override { return true; }
  bool Set(const SWallpaperSet& set, std::string* problem,
           std::vector<std::string>* notes) override;

private:
  // One request: the text out, the answer until the peer closes.
  bool Request(const std::string& socket_name, const std::string& request, std::string* reply,
               std::string* problem);

  std::string Signature;
  std::string RuntimeDir;
};

#endif
