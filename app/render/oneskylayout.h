#ifndef ONESKYLAYOUT_H
#define ONESKYLAYOUT_H

// One sky across a desk of monitors: every monitor a window cut from one image
// plane, as the system places the monitors, so the sky continues across each
// shared edge (and behind a gap, as through a window frame).

#include "spanlayout.h"
#include "windowcamera.h"

// The widest field a desk spans; a wider desk is seen from further back.
const double MAX_DESK_FIELD_DEGREES = 150.0;

// The cameras of a span layout's scenes (Scenes[0] the primary monitor, which
// looks straight ahead with the wallpaper's field of fov_degrees across its
// width; the others beside it on the same plane). The plane is moved back
// where the desk would span more than MAX_DESK_FIELD_DEGREES either way.
void Compose_One_Sky_Cameras(const SSpanLayout& layout, double fov_degrees,
                             SWindowCamera cameras[MAX_SPAN_MONITORS]);

#endif
