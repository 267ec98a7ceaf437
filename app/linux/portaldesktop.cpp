/*
 * Sets the wallpaper through the desktop portal on the session bus and waits for the portal's
 * answer. Portal_Set_Wallpaper subscribes to the request's Response signal, makes the call, then
 * runs a main loop of its own until the answer or a timeout quits it. Both callbacks report
 * through one SPortalWait on that function's stack. CPortalDesktop only supplies the bus address
 * and the whole picture's file.
 */
#include "portaldesktop.h"

#include <gio/gio.h>
#include <unistd.h>

#include <cstdio>

#include "dbuscall.h"
#include "x11desktop.h"

namespace {

const int CALL_BUDGET_MS = 10000;
const int PORTAL_ANSWER_MS = 60000;

}  // namespace

namespace {

// Answered tells a real answer from a timeout, since both end the loop.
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
  // The @ in the format hands over a reference to the results, which has to be given back even
  // though nothing reads them.
  g_variant_get(parameters, "(u@a{sv})", &wait->Response, &results);
  if (results != nullptr) {
    g_variant_unref(results);
  }
  wait->Answered = true;
  g_main_loop_quit(wait->Loop);
}

gboolean On_Portal_Timeout(gpointer data)
{
  g_main_loop_quit(static_cast<SPortalWait*>(data)->Loop);
  return G_SOURCE_REMOVE;
}

}  // namespace

bool Portal_Set_Wallpaper(const std::string& bus_address, const std::string& file,
                          std::string* problem)
{
  // The portal may ask the user first: the budget is the answer's wait and a call's.
  CBusSession session(bus_address, PORTAL_ANSWER_MS + CALL_BUDGET_MS);
  if (!session.Open(problem)) {
    return false;
  }
  GDBusConnection* bus = session.Connection();
  // The request's object path is known before the call, so its answer cannot be missed.
  char token[32];
  std::snprintf(token, sizeof(token), "skyloom%ld", static_cast<long>(getpid()));
  std::string sender = g_dbus_connection_get_unique_name(bus);
  // A unique name such as :1.42 becomes 1_42, the form the portal uses in request paths.
  sender = sender.substr(sender.find(':') == 0 ? 1 : 0);
  for (char& c : sender) {
    if (c == '.') {
      c = '_';
    }
  }
  const std::string request_path =
      "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
  GMainContext* context = g_main_context_new();
  // GDBus delivers a signal to the context that was the thread's default at subscription, so the
  // push has to come before the subscribe.
  g_main_context_push_thread_default(context);
  SPortalWait wait = {g_main_loop_new(context, FALSE), 2, false};
  const guint subscription = g_dbus_connection_signal_subscribe(
      bus, "org.freedesktop.portal.Desktop", "org.freedesktop.portal.Request", "Response",
      request_path.c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE, On_Portal_Response, &wait, nullptr);
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token));
  g_variant_builder_add(&options, "{sv}", "show-preview", g_variant_new_boolean(FALSE));
  g_variant_builder_add(&options, "{sv}", "set-on", g_variant_new_string("background"));
  GVariant* reply = session.Call(
      "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
      "org.freedesktop.portal.Wallpaper", "SetWallpaperURI",
      g_variant_new("(ssa{sv})", "", File_Uri(file).c_str(), &options), "(o)", problem);
  bool good = false;
  // The reply only says that the request was accepted; the outcome comes with the signal. Without
  // a reply there is nothing to wait for, and problem was left to the call.
  if (reply != nullptr) {
    g_variant_unref(reply);
    GSource* timeout = g_timeout_source_new(PORTAL_ANSWER_MS);
    g_source_set_callback(timeout, On_Portal_Timeout, &wait, nullptr);
    g_source_attach(timeout, context);
    g_main_loop_run(wait.Loop);
    g_source_destroy(timeout);
    g_source_unref(timeout);
    // Response 0 is success, 1 a cancel by the user; other values count as a refusal.
    good = wait.Answered && wait.Response == 0;
    if (!good) {
      *problem = !wait.Answered       ? "the desktop portal did not answer"
                 : wait.Response == 1 ? "the wallpaper change was cancelled at the desktop portal"
                                      : "the desktop portal refused the wallpaper";
    }
  }
  // The subscription holds a pointer to wait, so it ends before the loop and the stack frame do.
  g_dbus_connection_signal_unsubscribe(bus, subscription);
  g_main_loop_unref(wait.Loop);
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);
  return good;
}

CPortalDesktop::CPortalDesktop(const SDesktopEnv& env) : Env(env) {}

bool CPortalDesktop::Monitors(std::vector<SMonitor>* monitors, std::string*)
{
  Monitors_Where_X_Runs(Env.Display, monitors);
  return true;
}

// One picture serves all monitors, so only WholeFile is used and no notes are added.
bool CPortalDesktop::Set(const SWallpaperSet& set, std::string* problem, std::vector<std::string>*)
{
  return Portal_Set_Wallpaper(Env.SessionBus, set.WholeFile, problem);
}
