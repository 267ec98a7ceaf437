#ifndef XFCEDESKTOP_H
#define XFCEDESKTOP_H

#include <string>
#include <vector>

#include "desktopbackend.h"
#include "desktopenv.h"

// XFCE through xfconf on the session bus: every monitor's and workspace's
// last-image in the xfce4-desktop channel.
class CXfceDesktop : public CDesktop {
public:
  explicit CXfceDesktop(const SDesktopEnv& env);
  const char* Name() const override { return "XFCE"; }
  bool Monitors(std::vector<SMonitor>* monitors, std::string* problem) override;
  bool Wants_Monitor_Files() const override { return true; }
  bool Set(const SWallpaperSet& set, std::string* problem,
           std::vector<std::string>* notes) override;

private:
  SDesktopEnv Env;
};

// The xfconf property of a monitor's workspace
// ("/backdrop/screen0/monitorX/workspaceN/last-image").
std::string Xfce_Image_Property(const std::string& monitor, int workspace);

#endif
