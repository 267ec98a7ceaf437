/*
 * Sets wallpapers on XFCE, on KDE Plasma and through the desktop portal, and reads Mutter's
 * monitors, all over the session bus. Each public function that talks to the bus takes its own
 * reference from Session_Bus, sends its requests through Call and drops the reference before it
 * returns. XFCE and Plasma are done when their calls return. The portal reports its result later
 * in a signal, so that function subscribes first, then calls, then runs a main loop until the
 * signal or a timeout ends it.
 */
#include "dbusdesktops.h"

#include <gio/gio.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "jsonvalue.h"
#include "runtool.h"

namespace {

// Applies to each call by itself, so a loop over several monitors can take several times as long.
const int CALL_TIMEOUT_MS = 10000;
// Longer than a call's limit, because the portal may put the question to the user before it
// answers.
const int PORTAL_ANSWER_MS = 60000;

// The caller owns one reference to the connection, which GIO shares within the process, and must
// unref it; it is not closed.
GDBusConnection* Session_Bus(std::string* problem)
{
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    *problem = std::string("no D-Bus session: ") + (error != nullptr ? error->message : "unknown");
    g_clear_error(&error);
  }
  return bus;
}

// A synchronous call; the reply (or null with problem set on failure).
GVariant* Call(GDBusConnection* bus, const char* name, const char* path, const char* interface,
               const char* method, GVariant* arguments, const char* reply_type,
               std::string* problem)
{
  GError* error = nullptr;
  // The call consumes floating arguments, so callers build them in place and never free them. A
  // null reply_type accepts a reply of any type; a reply of another type than the one named counts
  // as a failure.
  GVariant* reply =
      g_dbus_connection_call_sync(bus, name, path, interface, method, arguments,
                                  reply_type != nullptr ? G_VARIANT_TYPE(reply_type) : nullptr,
                                  G_DBUS_CALL_FLAGS_NONE, CALL_TIMEOUT_MS, nullptr, &error);
  if (reply == nullptr) {
    *problem = std::string(interface) + "." + method +
               " failed: " + (error != nullptr ? error->message : "unknown");
    g_clear_error(&error);
  }
  return reply;
}

std::string File_Uri(const std::string& file)
{
  gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
  const std::string text = uri != nullptr ? uri : "";
  g_free(uri);
  return text;
}

// The monitor part of an xfconf backdrop property, or empty.
std::string Xfce_Monitor_Of(const std::string& property)
{
  // In "/backdrop/screen0/monitorDP-1/workspace0/last-image" the marker starts at 17, the name at
  // 25 and "/workspace" at 29, which leaves "DP-1". A property without a workspace part gives an
  // empty name.
  const std::string marker = "/monitor";
  const size_t start = property.find(marker);
  if (start == std::string::npos) {
    return std::string();
  }
  const size_t name_start = start + marker.size();
  const size_t end = property.find("/workspace", name_start);
  return end == std::string::npos ? std::string() : property.substr(name_start, end - name_start);
}

}  // namespace

std::string Xfce_Image_Property(const std::string& monitor, int workspace)
{
  // Sixteen bytes hold any 32-bit int: the longest, -2147483648, takes 11 characters and the end
  // mark.
  char number[16];
  std::snprintf(number, sizeof(number), "%d", workspace);
  return "/backdrop/screen0/monitor" + monitor + "/workspace" + number + "/last-image";
}

// Builds the list of image properties to write in three steps: those xfconf already has, one for
// each named monitor that has none, and a default if the list is still empty. Then it writes a
// file to each of them.
bool Xfce_Set_Wallpaper(const SWallpaperSet& set, std::string* problem)
{
  GDBusConnection* bus = Session_Bus(problem);
  if (bus == nullptr) {
    return false;
  }
  const char* NAME = "org.xfce.Xfconf";
  const char* PATH = "/org/xfce/Xfconf";
  GVariant* all = Call(bus, NAME, PATH, NAME, "GetAllProperties",
                       g_variant_new("(ss)", "xfce4-desktop", "/backdrop"), "(a{sv})", problem);
  std::vector<std::string> properties;
  if (all != nullptr) {
    GVariantIter* iter = nullptr;
    g_variant_get(all, "(a{sv})", &iter);
    const gchar* key = nullptr;
    GVariant* value = nullptr;
    // The loop form frees value on each pass and at the end. key is only borrowed from the reply,
    // hence the copy into a string.
    while (g_variant_iter_loop(iter, "{&sv}", &key, &value)) {
      const std::string property = key;
      const std::string tail = "/last-image";
      // The size test keeps the subtraction from wrapping round on a property shorter than the
      // tail.
      if (property.size() > tail.size() &&
          property.compare(property.size() - tail.size(), tail.size(), tail) == 0) {
        properties.push_back(property);
      }
    }
    g_variant_iter_free(iter);
    g_variant_unref(all);
  } else if (problem->find("NoSuchProperty") == std::string::npos &&
             problem->find("not exist") == std::string::npos) {
    // A channel without backdrops is fresh; anything else is a failed call.
    g_object_unref(bus);
    return false;
  }
  // Monitors without any workspace image yet get one for the first workspace.
  for (const SMonitor& monitor : set.Monitors) {
    bool listed = false;
    for (const std::string& property : properties) {
      // One image property on any workspace is enough for a monitor to count as listed; its other
      // workspaces are not added.
      listed = listed || Xfce_Monitor_Of(property) == monitor.Name;
    }
    if (!listed && !monitor.Name.empty()) {
      properties.push_back(Xfce_Image_Property(monitor.Name, 0));
    }
  }
  // Reached when xfconf had no image property and no monitor has a name; workspace 0 of monitor
  // "0" is then written.
  if (properties.empty()) {
    properties.push_back(Xfce_Image_Property("0", 0));
  }
  bool good = true;
  for (const std::string& property : properties) {
    // The whole picture is the default for a property whose monitor is not in the set or has no
    // file of its own. Monitors and MonitorFiles run in parallel, so the loop stops at the shorter
    // one.
    std::string file = set.WholeFile;
    const std::string monitor = Xfce_Monitor_Of(property);
    for (size_t i = 0; i < set.Monitors.size() && i < set.MonitorFiles.size(); i++) {
      if (set.Monitors[i].Name == monitor) {
        file = set.MonitorFiles[i];
      }
    }
    GVariant* reply = Call(bus, NAME, PATH, NAME, "SetProperty",
                           g_variant_new("(ssv)", "xfce4-desktop", property.c_str(),
                                         g_variant_new_string(file.c_str())),
                           nullptr, problem);
    // Stops at the first failure; properties written before it keep the new image.
    if (reply == nullptr) {
      good = false;
      break;
    }
    g_variant_unref(reply);
  }
  g_object_unref(bus);
  return good;
}

// Loops over all desktops because several can belong to one screen. The config group is chosen
// before writeConfig, which writes into the current group. Json_Quote supplies the quotes round
// the URI, so a quote inside it cannot end the string in the script.
std::string Kde_Script(int screen, const std::string& uri)
{
  char number[16];
  std::snprintf(number, sizeof(number), "%d", screen);
  return std::string(
             "var all = desktops();\n"
             "for (var i = 0; i < all.length; i++) {\n"
             "  var d = all[i];\n"
             "  if (d.screen != ") +
         number +
         ") continue;\n"
         "  d.wallpaperPlugin = \"org.kde.image\";\n"
         "  d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
         "  d.writeConfig(\"Image\", " +
         Json_Quote(uri) + ");\n}\n";
}

bool Kde_Set_Wallpaper(const SWallpaperSet& set, std::string* problem)
{
  // The index in files serves as Plasma's screen number, so MonitorFiles has to be in Plasma's
  // order. Without files per monitor, the script call covers screen 0 only, with the whole
  // picture.
  std::vector<std::string> files = set.MonitorFiles;
  if (files.empty()) {
    files.push_back(set.WholeFile);
  }
  GDBusConnection* bus = Session_Bus(problem);
  bool good = bus != nullptr;
  for (size_t screen = 0; good && screen < files.size(); screen++) {
    GVariant* reply = Call(
        bus, "org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell", "evaluateScript",
        g_variant_new("(s)", Kde_Script(static_cast<int>(screen), File_Uri(files[screen])).c_str()),
        nullptr, problem);
    // The first failed call ends the loop. The tool below then sets the whole picture, also over
    // screens that were already done.
    good = reply != nullptr;
    if (reply != nullptr) {
      g_variant_unref(reply);
    }
  }
  if (bus != nullptr) {
    g_object_unref(bus);
  }
  if (good) {
    return true;
  }
  // Plasma's own tool sets one picture on every monitor.
  const std::string tool = Find_On_Path("plasma-apply-wallpaperimage");
  if (tool.empty()) {
    return false;
  }
  if (Run_Tool({tool, set.WholeFile}, nullptr, CALL_TIMEOUT_MS) != 0) {
    *problem += "; plasma-apply-wallpaperimage failed too";
    return false;
  }
  return true;
}

namespace {

// Shared by Portal_Set_Wallpaper and its two callbacks. It lives on that function's stack, so the
// callbacks may run only while the loop there does.
struct SPortalWait {
  GMainLoop* Loop;
  guint Response;
  bool Answered;
};

void On_Portal_Response(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                        GVariant* parameters, gpointer data)
{
  SPortalWait* wait = static_cast<SPortalWait*>(data);
  GVariant* results = nullptr;
  // The @ hands over a reference to the results, which is why they are released although nothing
  // reads them.
  g_variant_get(parameters, "(u@a{sv})", &wait->Response, &results);
  if (results != nullptr) {
    g_variant_unref(results);
  }
  wait->Answered = true;
  g_main_loop_quit(wait->Loop);
}

gboolean On_Portal_Timeout(gpointer data)
{
  // Leaves Answered false, which is how the waiting function tells a timeout from a refusal.
  g_main_loop_quit(static_cast<SPortalWait*>(data)->Loop);
  return G_SOURCE_REMOVE;
}

}  // namespace

bool Portal_Set_Wallpaper(const std::string& file, std::string* problem)
{
  GDBusConnection* bus = Session_Bus(problem);
  if (bus == nullptr) {
    return false;
  }
  // The request's object path is known before the call, so its answer cannot be missed.
  char token[32];
  std::snprintf(token, sizeof(token), "skyloom%ld", static_cast<long>(getpid()));
  // The portal builds the request path from the caller's unique name without its colon and with
  // dots as underscores: ":1.42" becomes "1_42", and the path ends in "/1_42/" and the token.
  std::string sender = g_dbus_connection_get_unique_name(bus);
  sender = sender.substr(sender.find(':') == 0 ? 1 : 0);
  for (char& c : sender) {
    if (c == '.') {
      c = '_';
    }
  }
  const std::string request_path =
      "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
  GMainContext* context = g_main_context_new();
  // GDBus delivers a signal in the context that was the thread's default at the time of
  // subscribing, so the push has to come before the subscription. An answer that arrives before
  // the loop runs waits in this context.
  g_main_context_push_thread_default(context);
  // Response starts at a refusing value; 0, the only one that counts as success, has to come from
  // the portal.
  SPortalWait wait = {g_main_loop_new(context, FALSE), 2, false};
  const guint subscription = g_dbus_connection_signal_subscribe(
      bus, "org.freedesktop.portal.Desktop", "org.freedesktop.portal.Request", "Response",
      request_path.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE, On_Portal_Response, &wait, nullptr);
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE("a{sv}"));
  // The same token that ends request_path; if the two differed, the answer would come on a path
  // nobody listens to.
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token));
  g_variant_builder_add(&options, "{sv}", "show-preview", g_variant_new_boolean(FALSE));
  g_variant_builder_add(&options, "{sv}", "set-on", g_variant_new_string("background"));
  GVariant* reply =
      Call(bus, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
           "org.freedesktop.portal.Wallpaper", "SetWallpaperURI",
           g_variant_new("(ssa{sv})", "", File_Uri(file).c_str(), &options), "(o)", problem);
  bool good = false;
  if (reply != nullptr) {
    // The returned handle is not needed, since the path was worked out beforehand.
    g_variant_unref(reply);
    GSource* timeout = g_timeout_source_new(PORTAL_ANSWER_MS);
    g_source_set_callback(timeout, On_Portal_Timeout, &wait, nullptr);
    // Attached to the private context, because the loop runs only that one and would not see a
    // timer on the default context.
    g_source_attach(timeout, context);
    g_main_loop_run(wait.Loop);
    // Needed when the answer came first. After a timeout the source is already destroyed, and the
    // reference still held makes the second call harmless.
    g_source_destroy(timeout);
    g_source_unref(timeout);
    good = wait.Answered && wait.Response == 0;
    if (!good) {
      *problem = !wait.Answered       ? "the desktop portal did not answer"
                 : wait.Response == 1 ? "the wallpaper change was cancelled at the desktop portal"
                                      : "the desktop portal refused the wallpaper";
    }
  }
  // Ends the subscription before the loop and wait, which its callback uses, go away.
  g_dbus_connection_signal_unsubscribe(bus, subscription);
  g_main_loop_unref(wait.Loop);
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);
  g_object_unref(bus);
  return good;
}

// Joins two lists of Mutter's answer: the logical monitors give place and primary flag, the
// physical ones the size in pixels. The connector name links them.
bool Mutter_Monitors(std::vector<SMonitor>* monitors)
{
  std::string problem;
  GDBusConnection* bus = Session_Bus(&problem);
  if (bus == nullptr) {
    return false;
  }
  GVariant* state = Call(bus, "org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                         "org.gnome.Mutter.DisplayConfig", "GetCurrentState", nullptr,
                         "(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})", &problem);
  // The reply does not depend on the connection, so the bus can go before the reply is read.
  g_object_unref(bus);
  if (state == nullptr) {
    return false;
  }
  // Child 0 is the serial number, which is not needed for reading.
  GVariant* physical = g_variant_get_child_value(state, 1);
  GVariant* logical = g_variant_get_child_value(state, 2);
  for (gsize i = 0; i < g_variant_n_children(logical); i++) {
    gint32 x = 0;
    gint32 y = 0;
    gdouble scale = 1;
    guint32 transform = 0;
    gboolean primary = FALSE;
    GVariant* members = nullptr;
    GVariant* properties = nullptr;
    g_variant_get_child(logical, i, "(iidub@a(ssss)@a{sv})", &x, &y, &scale, &transform, &primary,
                        &members, &properties);
    SMonitor monitor;
    monitor.X = x;
    monitor.Y = y;
    // Mirrored outputs share one logical monitor; the first connector gives the name and the size.
    if (g_variant_n_children(members) > 0) {
      const gchar* connector = nullptr;
      g_variant_get_child(members, 0, "(&ssss)", &connector, nullptr, nullptr, nullptr);
      monitor.Name = connector != nullptr ? connector : "";
      // The size is the current mode's of the physical monitor with that connector.
      for (gsize j = 0; j < g_variant_n_children(physical); j++) {
        GVariant* entry = g_variant_get_child_value(physical, j);
        GVariant* spec = g_variant_get_child_value(entry, 0);
        const gchar* name = nullptr;
        g_variant_get_child(spec, 0, "&s", &name);
        if (name != nullptr && monitor.Name == name) {
          GVariant* modes = g_variant_get_child_value(entry, 1);
          for (gsize k = 0; k < g_variant_n_children(modes); k++) {
            gint32 width = 0;
            gint32 height = 0;
            GVariant* mode_properties = nullptr;
            g_variant_get_child(modes, k, "(&siiddad@a{sv})", nullptr, &width, &height, nullptr,
                                nullptr, nullptr, &mode_properties);
            gboolean current = FALSE;
            // "is-current" may be missing from a mode's properties. The lookup then leaves current
            // at the FALSE it was given for this mode.
            if (g_variant_lookup(mode_properties, "is-current", "b", &current) && current) {
              monitor.Width = width;
              monitor.Height = height;
            }
            g_variant_unref(mode_properties);
          }
          g_variant_unref(modes);
        }
        g_variant_unref(spec);
        g_variant_unref(entry);
      }
    }
    g_variant_unref(members);
    g_variant_unref(properties);
    // Leaves out a monitor for which no usable current mode was found.
    if (monitor.Width > 0 && monitor.Height > 0) {
      // The primary monitor goes to the front; the others keep Mutter's order.
      if (primary) {
        monitors->insert(monitors->begin(), monitor);
      } else {
        monitors->push_back(monitor);
      }
    }
  }
  g_variant_unref(physical);
  g_variant_unref(logical);
  g_variant_unref(state);
  return !monitors->empty();
}
