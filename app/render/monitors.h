#ifndef MONITORS_H
#define MONITORS_H

#include "spanlayout.h"

// Fills rects with the desktop's monitors in physical pixels of the virtual
// screen, the primary first, at most max_count of them; returns how many there
// are, which may be more than max_count.
int Get_Monitor_Rects(SScreenRect* rects, int max_count);

#endif
