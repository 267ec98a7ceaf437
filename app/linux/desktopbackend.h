#ifndef DESKTOPBACKEND_H
#define DESKTOPBACKEND_H

#include <string>
#include <vector>

#include "renderadapter.h"
#include "wallpaperset.h"

// One desktop: how it lays out its monitors and how it takes a picture. Each
// desktop the program knows is one implementation, made once from what the
// environment told (SDesktopEnv), which it keeps.
class CDesktop {
public:
  virtual ~CDesktop() = default;

  virtual const char* Name() const = 0;

  // The monitors as the desktop lays them out, the primary first. True with no
  // monitors when the desktop does not tell; false with a reason when it
  // cannot be reached.
  virtual bool Monitors(std::vector<SMonitor>* monitors, std::string* problem) = 0;

  // True when the desktop takes one file per monitor.
  virtual bool Wants_Monitor_Files() const { return false; }

  // Shows the picture; false with a one-line reason. notes collects what went
  // partly wrong (a monitor gone since the query) without failing the change.
  virtual bool Set(const SWallpaperSet& set, std::string* problem,
                   std::vector<std::string>* notes) = 0;

  // After a Set that worked: frees what showed the previous change's picture
  // (a pixmap, a helper process), where the desktop leaves that to its setter.
  virtual void End_Previous(std::vector<std::string>* notes) { (void)notes; }
};

#endif
