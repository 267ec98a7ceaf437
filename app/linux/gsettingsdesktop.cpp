#include "gsettingsdesktop.h"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <cstring>

namespace {

struct SKeys {
  const char* Schema;
  const char* UriKey;       // a file URI, or null
  const char* DarkUriKey;   // where the desktop has one
  const char* FilenameKey;  // a plain path, or null
};

const SKeys& Keys_Of(EGSettingsDesktop desktop)
{
  static const SKeys GNOME_KEYS = {"org.gnome.desktop.background", "picture-uri",
                                   "picture-uri-dark", nullptr};
  static const SKeys CINNAMON_KEYS = {"org.cinnamon.desktop.background", "picture-uri", nullptr,
                                      nullptr};
  static const SKeys MATE_KEYS = {"org.mate.background", nullptr, nullptr, "picture-filename"};
  return desktop == EGSettingsDesktop::GNOME      ? GNOME_KEYS
         : desktop == EGSettingsDesktop::CINNAMON ? CINNAMON_KEYS
                                                  : MATE_KEYS;
}

bool Set_Text(GSettings* settings, GSettingsSchema* schema, const char* key, const char* value,
              std::string* problem)
{
  if (!g_settings_schema_has_key(schema, key)) {
    return true;
  }
  if (!g_settings_is_writable(settings, key) || !g_settings_set_string(settings, key, value)) {
    *problem = std::string("GSettings refused ") + g_settings_schema_get_id(schema) + " " + key;
    return false;
  }
  return true;
}

}  // namespace

bool GSettings_Set_Wallpaper(EGSettingsDesktop desktop, const std::string& file, bool spanned,
                             std::string* problem)
{
  const SKeys& keys = Keys_Of(desktop);
  GError* error = nullptr;
  // dconf writes through the session bus; without one nothing would be kept.
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    *problem = std::string("no D-Bus session: ") + (error != nullptr ? error->message : "unknown");
    g_clear_error(&error);
    return false;
  }
  g_object_unref(bus);
  GSettingsBackend* backend = g_settings_backend_get_default();
  const bool memory_only = std::strcmp(G_OBJECT_TYPE_NAME(backend), "GMemorySettingsBackend") == 0;
  g_object_unref(backend);
  if (memory_only) {
    *problem =
        "GSettings has no dconf back-end here (Debian: apt-get install dconf-gsettings-backend)";
    return false;
  }
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  GSettingsSchema* schema =
      source != nullptr ? g_settings_schema_source_lookup(source, keys.Schema, TRUE) : nullptr;
  if (schema == nullptr) {
    *problem = std::string("the GSettings schema ") + keys.Schema + " is not installed";
    return false;
  }
  GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
  bool good = true;
  g_settings_delay(settings);
  if (keys.UriKey != nullptr) {
    gchar* uri = g_filename_to_uri(file.c_str(), nullptr, &error);
    if (uri == nullptr) {
      *problem = std::string("no URI for ") + file;
      g_clear_error(&error);
      good = false;
    } else {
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
    g_settings_revert(settings);
  }
  g_settings_sync();
  g_object_unref(settings);
  g_settings_schema_unref(schema);
  return good;
}
