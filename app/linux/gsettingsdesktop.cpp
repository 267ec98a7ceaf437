/*
 * Writes the wallpaper of the desktops that keep it in GSettings, and reads GNOME's monitor layout
 * from Mutter over the session bus. The desktops differ mainly in a table of schema and key names.
 * CGSettingsDesktop::Set hands its table to Set_Keys, which checks the bus, the back-end and the
 * schema in turn before it queues the keys and applies them together. The layout comes from X,
 * except that the GNOME class asks Mutter first when a Wayland display is named.
 */
#include "gsettingsdesktop.h"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "compositorjson.h"
#include "dbuscall.h"
#include "x11desktop.h"

namespace {

const int BUS_BUDGET_MS = 10000;

// Null stands for a key the desktop does not have, which Set_Keys skips. Each desktop object keeps
// a reference to its table, not a copy, so the tables must outlive the objects.
const SGSettingsKeys GNOME_KEYS = {"org.gnome.desktop.background", "picture-uri",
                                   "picture-uri-dark", nullptr};
const SGSettingsKeys CINNAMON_KEYS = {"org.cinnamon.desktop.background", "picture-uri", nullptr,
                                      nullptr};
const SGSettingsKeys MATE_KEYS = {"org.mate.background", nullptr, nullptr, "picture-filename"};

// A key the installed schema lacks counts as done, so a schema without a dark variant still takes
// the picture. The test must come first: GSettings ends the program when asked for a key its
// schema does not hold.
bool Set_Text(GSettings* settings, GSettingsSchema* schema, const char* key, const char* value,
              std::string* problem)
{
  if (!g_settings_schema_has_key(schema, key)) {
    return true;
  }
  // A key can be locked by the system's administrator; asking beforehand turns that into a reason
  // for the user.
  if (!g_settings_is_writable(settings, key) || !g_settings_set_string(settings, key, value)) {
    *problem = std::string("GSettings refused ") + g_settings_schema_get_id(schema) + " " + key;
    return false;
  }
  return true;
}

bool Set_Keys(const SGSettingsKeys& keys, const std::string& bus_address, const std::string& file,
              bool spanned, std::string* problem)
{
  GError* error = nullptr;
  // dconf writes through the session bus; without one nothing would be kept.
  CBusSession bus(bus_address, BUS_BUDGET_MS);
  if (!bus.Open(problem)) {
    return false;
  }
  // Without a lasting back-end GSettings falls back to one in memory, where each write succeeds
  // and is gone when the program ends. The type name is compared while the reference is still
  // held.
  GSettingsBackend* backend = g_settings_backend_get_default();
  const bool memory_only = std::strcmp(G_OBJECT_TYPE_NAME(backend), "GMemorySettingsBackend") == 0;
  g_object_unref(backend);
  if (memory_only) {
    *problem =
        "GSettings has no dconf back-end here (Debian: apt-get install dconf-gsettings-backend)";
    return false;
  }
  // The source is null where no schemas are installed at all. The schema is looked up by hand
  // because g_settings_new would end the program on a missing one; TRUE searches the parent
  // sources too.
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  GSettingsSchema* schema =
      source != nullptr ? g_settings_schema_source_lookup(source, keys.Schema, TRUE) : nullptr;
  if (schema == nullptr) {
    *problem = std::string("the GSettings schema ") + keys.Schema + " is not installed";
    return false;
  }
  GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
  bool good = true;
  // From here on writes are only queued in this object, until apply sends them or revert drops
  // them.
  g_settings_delay(settings);
  if (keys.UriKey != nullptr) {
    gchar* uri = g_filename_to_uri(file.c_str(), nullptr, &error);
    if (uri == nullptr) {
      *problem = std::string("no URI for ") + file;
      g_clear_error(&error);
      good = false;
    } else {
      // The first refusal ends the chain, so problem keeps the reason of the key that failed.
      good =
          Set_Text(settings, schema, keys.UriKey, uri, problem) &&
          (keys.DarkUriKey == nullptr || Set_Text(settings, schema, keys.DarkUriKey, uri, problem));
      g_free(uri);
    }
  }
  if (good && keys.FilenameKey != nullptr) {
    good = Set_Text(settings, schema, keys.FilenameKey, file.c_str(), problem);
  }
  if (good && g_settings_schema_has_key(schema, "picture-options")) {
    // An enum key takes its value's nick.
    good = g_settings_set_string(settings, "picture-options", spanned ? "spanned" : "zoom");
    if (!good) {
      *problem = std::string("GSettings refused ") + keys.Schema + " picture-options";
    }
  }
  if (good) {
    // One write for all keys, so the desktop never shows a picture with the old options.
    g_settings_apply(settings);
  } else {
    // Drops what was queued, so a refusal at a later key leaves the earlier ones unchanged as
    // well.
    g_settings_revert(settings);
  }
  // Writes are handed on asynchronously; without this wait a program that exits right after could
  // lose them.
  g_settings_sync();
  g_object_unref(settings);
  g_settings_schema_unref(schema);
  return good;
}

}  // namespace

// Adds to the list without clearing it, and the result only tells whether the list holds
// something, so pass an empty one. An answer with no usable monitor gives false too, which lets
// the caller try another source.
bool Mutter_Monitors(const std::string& bus_address, std::vector<SMonitor>* monitors)
{
  std::string problem;
  CBusSession bus(bus_address, BUS_BUDGET_MS);
  GVariant* state = bus.Call("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                             "org.gnome.Mutter.DisplayConfig", "GetCurrentState", nullptr,
                             "(ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv})", &problem);
  if (state == nullptr) {
    return false;
  }
  // Child 0, a serial number, is not needed. Each child taken here is a new reference with its own
  // unref below.
  GVariant* physical = g_variant_get_child_value(state, 1);
  GVariant* logical = g_variant_get_child_value(state, 2);
  GVariant* state_properties = g_variant_get_child_value(state, 3);
  // In the logical layout (fractional scaling) places are in logical pixels
  // and a monitor covers its pixels over its scale. The picture is then laid
  // out at the largest scale, so every monitor gets at least its own pixels.
  guint32 layout_mode = 2;
  // If Mutter does not give the property, the preset 2 stays and the places are taken as pixels
  // already.
  g_variant_lookup(state_properties, "layout-mode", "u", &layout_mode);
  g_variant_unref(state_properties);
  const bool logical_layout = layout_mode == 1;
  // Starting at 1 keeps scales below 1 from shrinking the layout; outside the logical layout the
  // loop does not run and 1 stays.
  double largest_scale = 1;
  for (gsize i = 0; logical_layout && i < g_variant_n_children(logical); i++) {
    GVariant* entry = g_variant_get_child_value(logical, i);
    gdouble scale = 1;
    g_variant_get_child(entry, 2, "d", &scale);
    if (std::isfinite(scale) && scale > largest_scale && scale <= 4) {
      largest_scale = scale;
    }
    g_variant_unref(entry);
  }
  for (gsize i = 0; i < g_variant_n_children(logical); i++) {
    gint32 x = 0;
    gint32 y = 0;
    gdouble scale = 1;
    guint32 transform = 0;
    gboolean primary = FALSE;
    GVariant* members = nullptr;
    GVariant* properties = nullptr;
    // The "@" parts come back as new references, so they must be released on each way out of this
    // pass, the continue included.
    g_variant_get_child(logical, i, "(iidub@a(ssss)@a{sv})", &x, &y, &scale, &transform, &primary,
                        &members, &properties);
    SMonitor monitor;
    // The size is divided by the scale further down, so zero and values that are not finite must
    // be turned away here.
    if (!std::isfinite(scale) || scale < 0.25 || scale > 4 || std::abs(x) > MAX_LAYOUT_COORDINATE ||
        std::abs(y) > MAX_LAYOUT_COORDINATE) {
      g_variant_unref(members);
      g_variant_unref(properties);
      continue;
    }
    monitor.X = logical_layout ? static_cast<int>(std::lround(x * largest_scale)) : x;
    monitor.Y = logical_layout ? static_cast<int>(std::lround(y * largest_scale)) : y;
    // Mirrored monitors share one logical monitor; the first of them gives the name and the size.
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
            if (g_variant_lookup(mode_properties, "is-current", "b", &current) && current &&
                width > 0 && width <= MAX_MONITOR_SIDE && height > 0 &&
                height <= MAX_MONITOR_SIDE) {
              // A turned monitor lies on its side in the layout.
              const bool turned = transform % 2 == 1;
              // The odd transforms hold a quarter turn: a 1920x1080 mode then covers 1080x1920.
              monitor.Width = turned ? height : width;
              monitor.Height = turned ? width : height;
              if (logical_layout) {
                // Take a 3840x2160 monitor at scale 2 beside a 1920x1080 one at scale 1, placed at
                // x 1920. The largest scale is 2, so the first stays 3840 wide, and the second
                // moves to x 3840 and becomes 3840x2160, still edge to edge.
                monitor.Width =
                    static_cast<int>(std::lround(monitor.Width / scale * largest_scale));
                monitor.Height =
                    static_cast<int>(std::lround(monitor.Height / scale * largest_scale));
              }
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
    if (monitor.Width > 0 && monitor.Height > 0) {
      // Going in at the front keeps the promise of CDesktop::Monitors that the primary comes
      // first.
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

CGSettingsDesktop::CGSettingsDesktop(const SGSettingsKeys& keys, const char* name,
                                     const SDesktopEnv& env)
    : Keys(keys), DesktopName(name), Env(env)
{
}

// True even when no monitors were found: an unknown layout is not a failure, it only means one
// picture for the whole desktop.
bool CGSettingsDesktop::Monitors(std::vector<SMonitor>* monitors, std::string*)
{
  Monitors_Where_X_Runs(Env.Display, monitors);
  return true;
}

bool CGSettingsDesktop::Set(const SWallpaperSet& set, std::string* problem,
                            std::vector<std::string>*)
{
  return Set_Keys(Keys, Env.SessionBus, set.WholeFile, set.Picture->Spanned, problem);
}

CGnomeDesktop::CGnomeDesktop(const SDesktopEnv& env) : CGSettingsDesktop(GNOME_KEYS, "GNOME", env)
{
}

bool CGnomeDesktop::Monitors(std::vector<SMonitor>* monitors, std::string* problem)
{
  // Wayland GNOME tells its layout through Mutter; on X11 RandR knows it.
  monitors->clear();
  // When Mutter gives nothing the list is still empty, so the X layout below starts afresh.
  if (!Env.WaylandDisplay.empty() && Mutter_Monitors(Env.SessionBus, monitors)) {
    return true;
  }
  return CGSettingsDesktop::Monitors(monitors, problem);
}

CCinnamonDesktop::CCinnamonDesktop(const SDesktopEnv& env)
    : CGSettingsDesktop(CINNAMON_KEYS, "Cinnamon", env)
{
}

CMateDesktop::CMateDesktop(const SDesktopEnv& env) : CGSettingsDesktop(MATE_KEYS, "MATE", env) {}
