#ifndef GSETTINGSDESKTOP_H
#define GSETTINGSDESKTOP_H

#include <string>
#include <vector>

#include "desktopbackend.h"
#include "desktopenv.h"

// The background keys of one desktop's GSettings schema.
struct SGSettingsKeys {
  const char* Schema;
  const char* UriKey;       // a file URI, or null
  const char* DarkUriKey;   // where the desktop has one
  const char* FilenameKey;  // a plain path, or null
};

// A desktop that reads its wallpaper from GSettings (the dconf back-end in a
// session): picture-options "spanned" for a picture of all monitors, else
// "zoom", written with the picture in one go. Its layout comes from RandR
// where X runs; otherwise it gets one picture.
class CGSettingsDesktop : public CDesktop {
public:
  CGSettingsDesktop(const SGSettingsKeys& keys, const char* name, const SDesktopEnv& env);
  const char* Name() const override { return DesktopName; }
  bool Monitors(std::vector<SMonitor>* monitors, std::string* problem) override;
  bool Set(const SWallpaperSet& set, std::string* problem,
           std::vector<std::string>* notes) override;

protected:
  const SGSettingsKeys& Keys;
  const char* DesktopName;
  SDesktopEnv Env;
};

// GNOME: picture-uri and picture-uri-dark; on Wayland the layout is Mutter's.
class CGnomeDesktop : public CGSettingsDesktop {
public:
  explicit CGnomeDesktop(const SDesktopEnv& env);
  bool Monitors(std::vector<SMonitor>* monitors, std::string* problem) override;
};

// Cinnamon: picture-uri.
class CCinnamonDesktop : public CGSettingsDesktop {
public:
  explicit CCinnamonDesktop(const SDesktopEnv& env);
};

// MATE: picture-filename.
class CMateDesktop : public CGSettingsDesktop {
public:
  explicit CMateDesktop(const SDesktopEnv& env);
};

// The logical monitors from Mutter's DisplayConfig (GNOME on Wayland), at
// each monitor's pixels; false when Mutter does not answer.
bool Mutter_Monitors(const std::string& bus_address, std::vector<SMonitor>* monitors);

#endif
