// A screenshot of a real desktop shell, taken through the shell's own D-Bus
// interface on the session bus, written as a binary PPM:
//   shellshot kwin OUT.ppm    KWin's org.kde.KWin.ScreenShot2 CaptureWorkspace
//                             (the caller's executable must be named in a
//                             desktop entry that KWin trusts)
//   shellshot gnome OUT.png   GNOME Shell's org.gnome.Shell.Screenshot, as the
//                             owner of org.gnome.Screenshot, which it answers
#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Asks a running desktop shell over the session bus for a picture of the screen and leaves it in
// the file named on the command line. main opens the bus connection and hands it to one of two
// routines, whose result becomes the exit code. The KWin route receives raw pixels through a pipe
// and turns them into a PPM here, while the GNOME route passes on the path and the shell writes
// the file itself. Failures go through one helper that prints the reason and yields 1, so callers
// return its result directly.
int Fail(const char* what, GError* error)
{
  std::fprintf(stderr, "shellshot: %s: %s\n", what, error != nullptr ? error->message : "failed");
  return 1;
}

// The unsigned member name of a{sv}, or 0.
guint Uint_Of(GVariant* results, const char* name)
{
  guint value = 0;
  // A lookup with the wrong type fails and leaves the target alone, so a number sent as signed
  // needs the second attempt.
  if (!g_variant_lookup(results, name, "u", &value)) {
    gint signed_value = 0;
    if (g_variant_lookup(results, name, "i", &signed_value)) {
      value = static_cast<guint>(signed_value);
    }
  }
  return value;
}

int Kwin_Shot(GDBusConnection* bus, const char* out)
{
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) {
    return Fail("pipe", nullptr);
  }
  // The list takes over the pipe's write end, so this function must not close it itself.
  GUnixFDList* fds = g_unix_fd_list_new_from_array(&pipe_fds[1], 1);
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&options, "{sv}", "native-resolution", g_variant_new_boolean(TRUE));
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_with_unix_fd_list_sync(
      bus, "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2",
      "CaptureWorkspace", g_variant_new("(a{sv}h)", &options, 0), G_VARIANT_TYPE("(a{sv})"),
      G_DBUS_CALL_FLAGS_NONE, 30000, fds, nullptr, nullptr, &error);
  // This drops our write end. While it stayed open, a read after the shell had finished would wait
  // forever instead of reporting the end.
  g_object_unref(fds);
  if (reply == nullptr) {
    return Fail("CaptureWorkspace", error);
  }
  GVariant* results = g_variant_get_child_value(reply, 0);
  const guint width = Uint_Of(results, "width");
  const guint height = Uint_Of(results, "height");
  const guint stride = Uint_Of(results, "stride");
  g_variant_unref(results);
  g_variant_unref(reply);
  std::vector<unsigned char> data(size_t(stride) * height);
  size_t got = 0;
  // A pipe hands over its contents in pieces, so one read is not enough for a whole screen.
  while (got < data.size()) {
    const ssize_t n = read(pipe_fds[0], data.data() + got, data.size() - got);
    if (n <= 0) {
      break;
    }
    got += static_cast<size_t>(n);
  }
  close(pipe_fds[0]);
  // A width or height missing from the reply reads as 0, and a pipe that ended early leaves got
  // too small; no file is made then.
  if (width == 0 || height == 0 || got != data.size()) {
    return Fail("the screenshot's pixels", nullptr);
  }
  FILE* file = std::fopen(out, "wb");
  if (file == nullptr) {
    return Fail(out, nullptr);
  }
  std::fprintf(file, "P6\n%u %u\n255\n", width, height);
  // QImage's 32-bit formats hold B, G, R, A bytes here.
  for (guint y = 0; y < height; y++) {
    // Rows are found by stride, which can be larger than four times the width. Within a row pixel
    // 2 starts at byte 8, so its red is byte 10.
    const unsigned char* row = data.data() + size_t(y) * stride;
    for (guint x = 0; x < width; x++) {
      const unsigned char rgb[3] = {row[4 * x + 2], row[4 * x + 1], row[4 * x]};
      std::fwrite(rgb, 1, 3, file);
    }
  }
  // Closing writes out what is still buffered, so a full disk may show only here.
  return std::fclose(file) == 0 ? 0 : Fail(out, nullptr);
}

int Gnome_Shot(GDBusConnection* bus, const char* out)
{
  GError* error = nullptr;
  // The name belongs to this connection, so the Screenshot call must come after it and on the same
  // bus object.
  GVariant* owned = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
      g_variant_new("(su)", "org.gnome.Screenshot", 4u), G_VARIANT_TYPE("(u)"),
      G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, &error);
  if (owned == nullptr) {
    return Fail("RequestName org.gnome.Screenshot", error);
  }
  g_variant_unref(owned);
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
      "org.gnome.Shell.Screenshot", "Screenshot", g_variant_new("(bbs)", FALSE, FALSE, out),
      G_VARIANT_TYPE("(bs)"), G_DBUS_CALL_FLAGS_NONE, 30000, nullptr, &error);
  if (reply == nullptr) {
    return Fail("Screenshot", error);
  }
  gboolean done = FALSE;
  g_variant_get(reply, "(b&s)", &done, nullptr);
  g_variant_unref(reply);
  return done ? 0 : Fail("Screenshot answered false", nullptr);
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::fprintf(stderr, "usage: shellshot kwin|gnome OUT\n");
    return 2;
  }
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    return Fail("the session bus", error);
  }
  // A first word other than kwin takes the GNOME route.
  const int result =
      std::strcmp(argv[1], "kwin") == 0 ? Kwin_Shot(bus, argv[2]) : Gnome_Shot(bus, argv[2]);
  g_object_unref(bus);
  return result;
}
