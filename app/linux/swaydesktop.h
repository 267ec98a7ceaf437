#ifndef SWAYDESKTOP_H
#define SWAYDESKTOP_H

#include <string>
#include <vector>

#include "desktopbackend.h"
#include "desktopenv.h"

// sway through its IPC socket ($SWAYSOCK): get_outputs for the layout,
// "output <name> bg <file> fill" for each output.
class CSwayDesktop : public CDesktop {
public:
  explicit CSwayDesktop(const SDesktopEnv& env);
  const char* Name() const override { return "sway"; }
  bool Monitors(std::vector<SMonitor>* monitors, std::string* problem) override;
  bool Wants_Monitor_Files() const override { return true; }
  bool Set(const SWallpaperSet& set, std::string* problem,
           std::vector<std::string>* notes) override;

private:
  // One request and its answer's payload, within one deadline.
  bool Request(unsigned int type, const std::string& payload, std::string* reply,
               std::string* problem);

  std::string Socket;
};

// The sway command that sets one output's background; names and paths are
// quoted, so spaces and quotes in them stay part of them.
std::string Sway_Background_Command(const std::string& output, const std::string& file);

#endif
