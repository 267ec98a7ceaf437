// Stands in on the session bus for a desktop service that cannot run here:
// owns the name, writes every method call it gets to a log (one line each:
// interface.member and the arguments as GVariant text) and answers with the
// reply given for that member, an empty reply otherwise. For the desktop
// portal's SetWallpaperURI it also sends the request's Response signal.
//   dbusrecorder NAME LOG [MEMBER=REPLY ...] [--refuse MEMBER]
// It prints "ready" once it owns the name and runs until killed.

#include <gio/gio.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

std::string LogPath;
std::map<std::string, std::string> Replies;
std::set<std::string> Refused;
guint PortalResponse = 0;

void Log_Line(const std::string& line)
{
  FILE* log = std::fopen(LogPath.c_str(), "a");
  if (log != nullptr) {
    std::fprintf(log, "%s\n", line.c_str());
    std::fclose(log);
  }
}

struct SPending {
  GDBusConnection* Bus;
  GDBusMessage* Call;
};

gboolean Answer(gpointer data)
{
  SPending* pending = static_cast<SPending*>(data);
  GDBusMessage* call = pending->Call;
  const std::string member = g_dbus_message_get_member(call);
  GDBusMessage* reply = nullptr;
  if (Refused.count(member) != 0) {
    reply = g_dbus_message_new_method_error(call, "org.freedesktop.DBus.Error.AccessDenied",
                                            "refused by the test");
  } else {
    reply = g_dbus_message_new_method_reply(call);
    const auto found = Replies.find(member);
    if (found != Replies.end()) {
      GError* error = nullptr;
      GVariant* body = g_variant_parse(nullptr, found->second.c_str(), nullptr, nullptr, &error);
      if (body == nullptr) {
        std::fprintf(stderr, "dbusrecorder: bad reply %s: %s\n", found->second.c_str(),
                     error->message);
        g_clear_error(&error);
      } else {
        g_dbus_message_set_body(reply, body);
      }
    }
  }
  std::string handle;
  if (member == "SetWallpaperURI") {
    // The portal answers with the request path that the caller's token names.
    GVariant* body = g_dbus_message_get_body(call);
    GVariant* options = g_variant_get_child_value(body, 2);
    const gchar* token = nullptr;
    g_variant_lookup(options, "handle_token", "&s", &token);
    std::string sender = g_dbus_message_get_sender(call) + 1;
    for (char& c : sender) {
      if (c == '.') {
        c = '_';
      }
    }
    handle = "/org/freedesktop/portal/desktop/request/" + sender + "/" + (token ? token : "none");
    g_variant_unref(options);
    g_dbus_message_set_body(reply, g_variant_new("(o)", handle.c_str()));
  }
  g_dbus_connection_send_message(pending->Bus, reply, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr,
                                 nullptr);
  if (!handle.empty()) {
    GVariantBuilder results;
    g_variant_builder_init(&results, G_VARIANT_TYPE("a{sv}"));
    g_dbus_connection_emit_signal(pending->Bus, g_dbus_message_get_sender(call), handle.c_str(),
                                  "org.freedesktop.portal.Request", "Response",
                                  g_variant_new("(ua{sv})", PortalResponse, &results), nullptr);
  }
  g_dbus_connection_flush_sync(pending->Bus, nullptr, nullptr);
  g_object_unref(reply);
  g_object_unref(call);
  g_object_unref(pending->Bus);
  delete pending;
  return G_SOURCE_REMOVE;
}

GDBusMessage* Filter(GDBusConnection* bus, GDBusMessage* message, gboolean incoming, gpointer)
{
  if (!incoming || g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL) {
    return message;
  }
  const char* interface = g_dbus_message_get_interface(message);
  if (interface != nullptr && std::strncmp(interface, "org.freedesktop.DBus", 20) == 0 &&
      std::strcmp(interface, "org.freedesktop.DBus.Properties") != 0) {
    return message;
  }
  GVariant* body = g_dbus_message_get_body(message);
  gchar* text = body != nullptr ? g_variant_print(body, FALSE) : g_strdup("()");
  Log_Line(std::string(interface != nullptr ? interface : "") + "." +
           g_dbus_message_get_member(message) + " " + g_dbus_message_get_path(message) + " " +
           text);
  g_free(text);
  // Answered from the main loop: the filter runs on GDBus's worker thread.
  SPending* pending = new SPending{static_cast<GDBusConnection*>(g_object_ref(bus)),
                                   static_cast<GDBusMessage*>(g_object_ref(message))};
  g_idle_add(Answer, pending);
  g_object_unref(message);
  return nullptr;
}

void On_Name(GDBusConnection*, const gchar*, gpointer)
{
  std::printf("ready\n");
  std::fflush(stdout);
}

void On_Lost(GDBusConnection*, const gchar* name, gpointer)
{
  std::fprintf(stderr, "dbusrecorder: could not own %s\n", name);
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc < 3) {
    std::fprintf(stderr, "usage: dbusrecorder NAME LOG [MEMBER=REPLY ...] [--refuse MEMBER]\n");
    return 2;
  }
  LogPath = argv[2];
  for (int i = 3; i < argc; i++) {
    const std::string arg = argv[i];
    if (arg == "--refuse" && i + 1 < argc) {
      Refused.insert(argv[++i]);
    } else if (arg == "--portal-response" && i + 1 < argc) {
      PortalResponse = static_cast<guint>(std::atoi(argv[++i]));
    } else if (arg.find('=') != std::string::npos) {
      Replies[arg.substr(0, arg.find('='))] = arg.substr(arg.find('=') + 1);
    }
  }
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    std::fprintf(stderr, "dbusrecorder: %s\n", error->message);
    return 1;
  }
  g_dbus_connection_add_filter(bus, Filter, nullptr, nullptr);
  g_bus_own_name_on_connection(bus, argv[1], G_BUS_NAME_OWNER_FLAGS_NONE, On_Name, On_Lost, nullptr,
                               nullptr);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(loop);
  return 0;
}
