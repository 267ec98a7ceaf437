#ifndef X11DESKTOP_H
#define X11DESKTOP_H

#include <X11/X.h>

#include <string>
#include <vector>

#include "desktopbackend.h"
#include "renderadapter.h"

// The monitors of the X display from RandR, the primary first; the whole
// screen as one monitor where RandR has none.
bool X11_Monitors(const std::string& display, std::vector<SMonitor>* monitors,
                  std::string* problem);

// For desktops that tell no layout of their own: RandR's monitors where an X
// display is named, else none (one picture for all).
void Monitors_Where_X_Runs(const std::string& display, std::vector<SMonitor>* monitors);

// A plain X session: the picture becomes the root window's background pixmap,
// as root-image setters do: a pixmap kept after the program ends, named in
// _XROOTPMAP_ID and ESETROOT_PMAP_ID, and in a property of this program's own
// so that the next change frees only a pixmap it made. A spanned picture goes
// where its monitors are; a single one on each monitor, centred; black
// elsewhere.
class CX11Desktop : public CDesktop {
public:
  explicit CX11Desktop(const std::string& display);
  const char* Name() const override { return "X11"; }
  bool Monitors(std::vector<SMonitor>* monitors, std::string* problem) override;
  bool Set(const SWallpaperSet& set, std::string* problem,
           std::vector<std::string>* notes) override;
  void End_Previous(std::vector<std::string>* notes) override;

private:
  std::string DisplayName;
  // The pixmap of this program's previous change that the set replaced.
  Pixmap PreviousPixmap = None;
};

#endif
