#ifndef SWAYBGDESKTOP_H
#define SWAYBGDESKTOP_H

#include <sys/types.h>

#include <string>
#include <vector>

#include "desktopbackend.h"
#include "desktopenv.h"

// Any other wlroots compositor: a swaybg of this program's own shows the
// picture on every output ("fill"), and the one it started before ends once
// the new one runs. Which swaybg is ours is kept in a PID file in the user's
// runtime folder with a token the swaybg carries in its environment, so no
// other process is ever ended. Where swaybg cannot draw, the desktop portal
// is tried.
class CSwaybgDesktop : public CDesktop {
public:
  explicit CSwaybgDesktop(const SDesktopEnv& env);
  const char* Name() const override { return "Wayland (swaybg)"; }
  bool Monitors(std::vector<SMonitor>* monitors, std::string*) override;
  bool Set(const SWallpaperSet& set, std::string* problem,
           std::vector<std::string>* notes) override;
  void End_Previous(std::vector<std::string>* notes) override;

private:
  bool Start_Swaybg(const std::string& file, std::string* problem);

  SDesktopEnv Env;
  // The swaybg of the change before, read from the PID file before this one.
  pid_t PreviousPid = 0;
  std::string PreviousToken;
};

// The PID file's name in the runtime folder.
extern const char* const SWAYBG_PID_FILE;
// The environment variable that carries a swaybg's token.
extern const char* const SWAYBG_TOKEN_VARIABLE;

// True when process pid runs swaybg as this user with token in its
// environment: a swaybg this program started.
bool Is_Our_Swaybg(pid_t pid, const std::string& token);

#endif
