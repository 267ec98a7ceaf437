#ifndef PORTALDESKTOP_H
#define PORTALDESKTOP_H

#include <string>
#include <vector>

#include "desktopbackend.h"
#include "desktopenv.h"

// Another desktop with the desktop portal: its Wallpaper interface, one
// picture for all monitors; waits for the portal's answer.
class CPortalDesktop : public CDesktop {
public:
  explicit CPortalDesktop(const SDesktopEnv& env);
  const char* Name() const override { return "desktop portal"; }
  bool Monitors(std::vector<SMonitor>* monitors, std::string* problem) override;
  bool Set(const SWallpaperSet& set, std::string* problem,
           std::vector<std::string>* notes) override;

private:
  SDesktopEnv Env;
};

bool Portal_Set_Wallpaper(const std::string& bus_address, const std::string& file,
                          std::string* problem);

#endif
