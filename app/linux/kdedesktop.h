#ifndef KDEDESKTOP_H
#define KDEDESKTOP_H

#include <string>
#include <vector>

#include "desktopbackend.h"
#include "desktopenv.h"

// KDE Plasma: PlasmaShell's evaluateScript on the session bus, one call per
// screen with its own file; plasma-apply-wallpaperimage where the call cannot
// be made. The screens come from RandR where X runs, else from Plasma
// (screenGeometry of each screen, at the scale kscreen-doctor tells).
class CKdeDesktop : public CDesktop {
public:
  explicit CKdeDesktop(const SDesktopEnv& env);
  const char* Name() const override { return "KDE Plasma"; }
  bool Monitors(std::vector<SMonitor>* monitors, std::string* problem) override;
  bool Wants_Monitor_Files() const override { return true; }
  bool Set(const SWallpaperSet& set, std::string* problem,
           std::vector<std::string>* notes) override;

private:
  SDesktopEnv Env;
};

// The Plasma script that gives every desktop of screen its image (every
// screen's for a screen below 0).
std::string Kde_Script(int screen, const std::string& uri);

#endif
