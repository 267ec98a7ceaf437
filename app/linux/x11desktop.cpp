/*
 * Reads the monitor layout from an X server and puts a picture on its root window. Set draws into
 * an image in memory, copies it to a pixmap made on a second connection, then publishes that
 * pixmap in root properties and shows it. The pixmap it replaces is only remembered in
 * PreviousPixmap; End_Previous, called after Set, releases it. X errors reach a process-wide
 * handler that counts them in ErrorCount, so the functions that install it put the former handler
 * back before they return.
 */
#include "x11desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Xlib's own handler ends the process; a refused request is a failed set instead.
int ErrorCount = 0;
// The first error since ErrorCount was last zero; later ones only raise the count. It has meaning
// only while the count is above 0.
char FirstError[200];

int Record_Error(Display* display, XErrorEvent* event)
{
  if (ErrorCount++ == 0) {
    char text[160];
    // Xlib forbids requests to the server from inside an error handler; this lookup is local and
    // sends none.
    XGetErrorText(display, event->error_code, text, sizeof(text));
    std::snprintf(FirstError, sizeof(FirstError), "the X server refused a request: %s", text);
  }
  return 0;
}

// The caller closes the connection it gets. An empty name fails here without an attempt to
// connect.
Display* Open(const std::string& name, std::string* problem)
{
  Display* display = name.empty() ? nullptr : XOpenDisplay(name.c_str());
  if (display == nullptr) {
    *problem = "cannot open the X display " + (name.empty() ? "(DISPLAY is not set)" : name);
  }
  return display;
}

// The property that names the pixmap this program made and left on the root
// window, so a later change frees only that one.
const char* const OWN_PIXMAP_PROPERTY = "_SKYLOOM_PMAP_ID";

// The number of zero bits below the mask's lowest set bit: 11 for 0xF800, and 0 for an empty mask,
// which would otherwise loop forever.
int Mask_Shift(unsigned long mask)
{
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    shift++;
  }
  return shift;
}

unsigned long Scale_Channel(unsigned char value, unsigned long mask)
{
  const int shift = Mask_Shift(mask);
  const unsigned long max = mask >> shift;
  // Adding 127 rounds to the nearest step. With mask 0xF800 max is 31, so 128 gives (3968 + 127) /
  // 255 = 16, shifted to 0x8000, and 255 gives the full 31.
  return ((static_cast<unsigned long>(value) * max + 127) / 255) << shift;
}

// Copies the picture's part that lands at (left, top) on the screen into image.
void Put_Picture(XImage* image, const SLinuxPicture& picture, int left, int top, int source_x,
                 int source_y, int width, int height)
{
  const int stride = Picture_Stride(picture.Width);
  for (int y = 0; y < height; y++) {
    const int py = source_y + y;
    const int sy = top + y;
    // Rows and columns outside the picture or the image are skipped, so callers may pass negative
    // or overhanging positions.
    if (py < 0 || py >= picture.Height || sy < 0 || sy >= image->height) {
      continue;
    }
    // Rows are stored bottom first, three bytes a pixel in blue, green, red order: in a picture
    // 1080 high, py 0 reads stored row 1079.
    const unsigned char* row = picture.Rows.data() + size_t(picture.Height - 1 - py) * stride;
    for (int x = 0; x < width; x++) {
      const int px = source_x + x;
      const int sx = left + x;
      if (px < 0 || px >= picture.Width || sx < 0 || sx >= image->width) {
        continue;
      }
      const unsigned char* bgr = row + 3 * px;
      XPutPixel(image, sx, sy,
                Scale_Channel(bgr[2], image->red_mask) | Scale_Channel(bgr[1], image->green_mask) |
                    Scale_Channel(bgr[0], image->blue_mask));
    }
  }
}

// Gives None when the property is absent or is not exactly one pixmap ID.
Pixmap Root_Pixmap_Property(Display* display, Window root, Atom name)
{
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  Pixmap pixmap = None;
  if (XGetWindowProperty(display, root, name, 0, 1, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) == Success &&
      type == XA_PIXMAP && format == 32 && count == 1 && data != nullptr) {
    // Xlib returns format 32 items as longs, even where a long has 64 bits, and that is the size
    // of a Pixmap.
    pixmap = *reinterpret_cast<Pixmap*>(data);
  }
  if (data != nullptr) {
    XFree(data);
  }
  return pixmap;
}

}  // namespace

// False only when the display cannot be opened. Otherwise the list has at least one entry, the
// whole screen if RandR gives no monitor.
bool X11_Monitors(const std::string& display_name, std::vector<SMonitor>* monitors,
                  std::string* problem)
{
  monitors->clear();
  Display* display = Open(display_name, problem);
  if (display == nullptr) {
    return false;
  }
  XErrorHandler previous = XSetErrorHandler(Record_Error);
  ErrorCount = 0;
  const Window root = DefaultRootWindow(display);
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  // XRRGetMonitors needs RandR 1.5; an older server falls through to the whole screen.
  if (XRRQueryExtension(display, &event_base, &error_base) &&
      XRRQueryVersion(display, &major, &minor) && (major > 1 || (major == 1 && minor >= 5))) {
    int count = 0;
    XRRMonitorInfo* info = XRRGetMonitors(display, root, True, &count);
    for (int i = 0; info != nullptr && i < count; i++) {
      SMonitor monitor;
      char* name = info[i].name != None ? XGetAtomName(display, info[i].name) : nullptr;
      monitor.Name = name != nullptr ? name : "";
      if (name != nullptr) {
        XFree(name);
      }
      monitor.X = info[i].x;
      monitor.Y = info[i].y;
      monitor.Width = info[i].width;
      monitor.Height = info[i].height;
      if (monitor.Width <= 0 || monitor.Height <= 0) {
        continue;
      }
      // The primary monitor goes to the front and the others keep their order: A, B (primary), C
      // becomes B, A, C.
      if (info[i].primary) {
        monitors->insert(monitors->begin(), monitor);
      } else {
        monitors->push_back(monitor);
      }
    }
    if (info != nullptr) {
      XRRFreeMonitors(info);
    }
  }
  if (monitors->empty()) {
    const int screen = DefaultScreen(display);
    SMonitor whole;
    whole.Name = "screen";
    whole.Width = DisplayWidth(display, screen);
    whole.Height = DisplayHeight(display, screen);
    monitors->push_back(whole);
  }
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return true;
}

// An empty list, not an error, is the answer when there is no display or it cannot be opened.
void Monitors_Where_X_Runs(const std::string& display, std::vector<SMonitor>* monitors)
{
  monitors->clear();
  std::string ignored;
  if (!display.empty() && !X11_Monitors(display, monitors, &ignored)) {
    monitors->clear();
  }
}

CX11Desktop::CX11Desktop(const std::string& display) : DisplayName(display) {}

bool CX11Desktop::Monitors(std::vector<SMonitor>* monitors, std::string* problem)
{
  return X11_Monitors(DisplayName, monitors, problem);
}

bool CX11Desktop::Set(const SWallpaperSet& set, std::string* problem, std::vector<std::string>*)
{
  const SLinuxPicture& picture = *set.Picture;
  const std::vector<SMonitor>& monitors = set.Monitors;
  // Cleared first, so a set that fails before the pixmaps are swapped leaves End_Previous nothing
  // to free.
  PreviousPixmap = None;
  Display* display = Open(DisplayName, problem);
  if (display == nullptr) {
    return false;
  }
  XErrorHandler previous = XSetErrorHandler(Record_Error);
  ErrorCount = 0;
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  Visual* visual = DefaultVisual(display, screen);
  const int depth = DefaultDepth(display, screen);
  // The screen's size now: a monitor may have gone since the query.
  const int width = DisplayWidth(display, screen);
  const int height = DisplayHeight(display, screen);
  // Scale_Channel builds pixels from the visual's colour masks, which a palette visual does not
  // offer.
  if (visual->c_class != TrueColor || depth < 15) {
    *problem = "the X screen has no true-colour visual of 15 bits or more";
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return false;
  }
  // The buffer comes after the image because bytes_per_line is known only then. XDestroyImage
  // frees it with the image, so it must come from the malloc family; its zeros leave uncovered
  // areas black.
  XImage* image = XCreateImage(display, visual, depth, ZPixmap, 0, nullptr, width, height, 32, 0);
  if (image == nullptr || (image->data = static_cast<char*>(
                               std::calloc(size_t(image->bytes_per_line), height))) == nullptr) {
    *problem = "out of memory for the root window's picture";
    if (image != nullptr) {
      XDestroyImage(image);
    }
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return false;
  }
  if (picture.Spanned) {
    Put_Picture(image, picture, picture.OriginX, picture.OriginY, 0, 0, picture.Width,
                picture.Height);
  } else {
    std::vector<SMonitor> places = monitors;
    if (places.empty()) {
      SMonitor whole;
      whole.Width = width;
      whole.Height = height;
      places.push_back(whole);
    }
    // On a 1920x1080 monitor a 2560x1440 picture is read from (320, 180) on, while a 1280x720 one
    // is placed 320 right and 180 down from the monitor's corner.
    for (const SMonitor& place : places) {
      // Centred; a larger picture is cut to the monitor.
      const int shown_w = std::min(place.Width, picture.Width);
      const int shown_h = std::min(place.Height, picture.Height);
      Put_Picture(image, picture, place.X + (place.Width - shown_w) / 2,
                  place.Y + (place.Height - shown_h) / 2, (picture.Width - shown_w) / 2,
                  (picture.Height - shown_h) / 2, shown_w, shown_h);
    }
  }

  // The pixmap lives on after this connection closes; the next set frees it.
  Display* keeper = XOpenDisplay(DisplayString(display));
  if (keeper == nullptr) {
    *problem = "cannot open a second connection to the X display";
    XDestroyImage(image);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return false;
  }
  // A pixmap belongs to the connection that made it, but its ID is valid on the whole server, so
  // display can use it below.
  const Pixmap pixmap = XCreatePixmap(keeper, root, width, height, depth);
  GC gc = XCreateGC(keeper, pixmap, 0, nullptr);
  XPutImage(keeper, pixmap, gc, image, 0, 0, 0, 0, width, height);
  XFreeGC(keeper, gc);
  XDestroyImage(image);
  // Requests are queued, so a refused pixmap or copy shows in ErrorCount only after this sync.
  XSync(keeper, False);
  if (ErrorCount > 0) {
    *problem = FirstError;
    // RetainPermanent is not set yet, so closing the keeper also frees the pixmap.
    XCloseDisplay(keeper);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return false;
  }
  // From here on the pixmap survives the close, and must be freed through XKillClient with its ID.
  XSetCloseDownMode(keeper, RetainPermanent);
  XCloseDisplay(keeper);

  const Atom root_pmap = XInternAtom(display, "_XROOTPMAP_ID", False);
  const Atom esetroot_pmap = XInternAtom(display, "ESETROOT_PMAP_ID", False);
  const Atom own_pmap = XInternAtom(display, OWN_PIXMAP_PROPERTY, False);
  // The grab keeps other clients from changing the properties between reading the old values and
  // writing the new ones.
  XGrabServer(display);
  const Pixmap old_root = Root_Pixmap_Property(display, root, root_pmap);
  // Only a pixmap this program made and still shown goes once the new one
  // shows; one another program made is its own, alive or not.
  const Pixmap old_own = Root_Pixmap_Property(display, root, own_pmap);
  if (old_own != None && old_own == old_root) {
    PreviousPixmap = old_own;
  }
  XChangeProperty(display, root, root_pmap, XA_PIXMAP, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pixmap), 1);
  XChangeProperty(display, root, esetroot_pmap, XA_PIXMAP, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pixmap), 1);
  XChangeProperty(display, root, own_pmap, XA_PIXMAP, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pixmap), 1);
  XSetWindowBackgroundPixmap(display, root, pixmap);
  // A new background pixmap is not painted until the window is cleared.
  XClearWindow(display, root);
  XUngrabServer(display);
  XSync(display, False);
  const bool good = ErrorCount == 0;
  if (!good) {
    *problem = FirstError;
  }
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return good;
}

void CX11Desktop::End_Previous(std::vector<std::string>* notes)
{
  if (PreviousPixmap == None) {
    return;
  }
  std::string problem;
  Display* display = Open(DisplayName, &problem);
  if (display == nullptr) {
    notes->push_back("the previous root pixmap stays: " + problem);
    // PreviousPixmap keeps its value here, so another call before the next Set tries again.
    return;
  }
  XErrorHandler previous = XSetErrorHandler(Record_Error);
  const Window root = DefaultRootWindow(display);
  // Under the grab no other client can publish the old pixmap between the check and the kill.
  XGrabServer(display);
  // Still not shown, so nothing else took it up meanwhile: its keeper
  // connection, which holds nothing but it, goes.
  if (Root_Pixmap_Property(display, root, XInternAtom(display, "_XROOTPMAP_ID", False)) !=
      PreviousPixmap) {
    XKillClient(display, PreviousPixmap);
  }
  XUngrabServer(display);
  // One already gone is no fault of this change.
  XSync(display, False);
  // Done after the sync, when errors from the kill have arrived.
  ErrorCount = 0;
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  PreviousPixmap = None;
}
