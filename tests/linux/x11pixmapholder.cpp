// Another X client that sets the root window's pixmap properties, as other
// wallpaper setters do, and stays connected:
//   x11pixmapholder hold   makes a pixmap, names it in _XROOTPMAP_ID and
//                          ESETROOT_PMAP_ID, prints its id, and stays until
//                          SIGTERM; exits 0 then, 3 when its connection was cut
//   x11pixmapholder probe ID   exits 0 when pixmap ID exists, 1 when not
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t Stop = 0;
bool Failed = false;

void On_Term(int)
{
  Stop = 1;
}

int Connection_Lost(Display*)
{
  std::_Exit(3);
}

int Note_Error(Display*, XErrorEvent*)
{
  Failed = true;
  return 0;
}

}  // namespace

int main(int argc, char** argv)
{
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || argc < 2) {
    std::fprintf(stderr, "usage: x11pixmapholder hold | probe ID (with DISPLAY)\n");
    return 2;
  }
  XSetIOErrorHandler(Connection_Lost);
  const Window root = DefaultRootWindow(display);
  if (std::strcmp(argv[1], "probe") == 0 && argc == 3) {
    XSetErrorHandler(Note_Error);
    Window ignored_root;
    int x, y;
    unsigned int width, height, border, depth;
    const Pixmap pixmap = std::strtoul(argv[2], nullptr, 0);
    const Status found =
        XGetGeometry(display, pixmap, &ignored_root, &x, &y, &width, &height, &border, &depth);
    XSync(display, False);
    XCloseDisplay(display);
    return found != 0 && !Failed ? 0 : 1;
  }
  std::signal(SIGTERM, On_Term);
  const Pixmap pixmap =
      XCreatePixmap(display, root, 8, 8, DefaultDepth(display, DefaultScreen(display)));
  for (const char* name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"}) {
    XChangeProperty(display, root, XInternAtom(display, name, False), XA_PIXMAP, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pixmap), 1);
  }
  XSync(display, False);
  std::printf("0x%lx\n", pixmap);
  std::fflush(stdout);
  while (!Stop) {
    usleep(50000);
    XSync(display, False);
  }
  XCloseDisplay(display);
  return 0;
}
