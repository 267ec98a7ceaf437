#ifndef WALLPAPERSET_H
#define WALLPAPERSET_H

#include <string>
#include <vector>

#include "renderadapter.h"

// What one change installs: the whole picture and its file, and for desktops
// that take them, each monitor with its own file.
struct SWallpaperSet {
  const SLinuxPicture* Picture = nullptr;
  std::string WholeFile;
  std::vector<SMonitor> Monitors;
  std::vector<std::string> MonitorFiles;
};

#endif
