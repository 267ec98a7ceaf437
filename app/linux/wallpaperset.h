#ifndef WALLPAPERSET_H
#define WALLPAPERSET_H

#include <string>
#include <utility>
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

// Each monitor's name with its file, or every_monitor with the whole picture.
inline std::vector<std::pair<std::string, std::string>> Monitor_Targets(const SWallpaperSet& set,
                                                                        const char* every_monitor)
{
  std::vector<std::pair<std::string, std::string>> targets;
  for (size_t i = 0; i < set.Monitors.size() && i < set.MonitorFiles.size(); i++) {
    targets.emplace_back(set.Monitors[i].Name, set.MonitorFiles[i]);
  }
  if (targets.empty()) {
    targets.emplace_back(every_monitor, set.WholeFile);
  }
  return targets;
}

#endif
