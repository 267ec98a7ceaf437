#ifndef X11DESKTOP_H
#define X11DESKTOP_H

#include <string>
#include <vector>

#include "renderadapter.h"

// The monitors of the X display from RandR, the primary first; the whole
// screen as one monitor where RandR has none.
bool X11_Monitors(std::vector<SMonitor>* monitors, std::string* problem);

// Makes the picture the root window's background pixmap, as root-image setters
// do: a pixmap kept after the program ends, named in _XROOTPMAP_ID and
// ESETROOT_PMAP_ID, the previous one freed. A spanned picture goes where its
// monitors are; a single one on each monitor, centred; black elsewhere.
bool X11_Set_Root(const SLinuxPicture& picture, const std::vector<SMonitor>& monitors,
                  std::string* problem);

#endif
