/*
 * Makes D-Bus calls over a private connection, with connecting and calling sharing one time
 * budget. The deadline is fixed when the session is built, not when it is first used. Call opens
 * the connection on first need, so an explicit Open is optional. Connecting takes no timeout of
 * its own, so a watcher thread cancels it at the deadline, while each call is given the
 * milliseconds that remain.
 */
#include "dbuscall.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Cancels a blocking GIO step once the deadline passes.
class CDeadlineCancel {
public:
  CDeadlineCancel(GCancellable* cancellable, std::chrono::steady_clock::time_point deadline)
      : Watcher([this, cancellable, deadline] {
          std::unique_lock<std::mutex> hold(Lock);
          // wait_until returns the value of Done, so false means the deadline came first. The
          // predicate also catches a Done set before the thread began to wait.
          if (!Wake.wait_until(hold, deadline, [this] { return Done; })) {
            g_cancellable_cancel(cancellable);
          }
        })
  {
  }
  // Once the join returns, no late cancel can follow, so the caller may release the cancellable.
  ~CDeadlineCancel()
  {
    {
      std::lock_guard<std::mutex> hold(Lock);
      Done = true;
    }
    Wake.notify_all();
    Watcher.join();
  }

private:
  std::mutex Lock;
  std::condition_variable Wake;
  bool Done = false;
  // Declared last, so the thread starts only after the lock, the condition and the flag exist.
  std::thread Watcher;
};

}  // namespace

CBusSession::CBusSession(const std::string& address, int budget_ms)
    : Address(address),
      Deadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(budget_ms))
{
}

CBusSession::~CBusSession()
{
  if (Bus != nullptr) {
    // A private connection ends here, so GDBus's worker holds nothing of it.
    g_dbus_connection_close_sync(Bus, nullptr, nullptr);
    g_object_unref(Bus);
  }
}

int CBusSession::Remaining_Ms() const
{
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        Deadline - std::chrono::steady_clock::now())
                        .count();
  // GDBus reads a timeout of -1 as its own default, so a deadline missed by 30 ms gives 1 here,
  // not -30.
  return left < 1 ? 1 : static_cast<int>(left);
}

bool CBusSession::Open(std::string* problem)
{
  if (Bus != nullptr) {
    return true;
  }
  if (Address.empty()) {
    *problem = "no D-Bus session (DBUS_SESSION_BUS_ADDRESS is not set)";
    return false;
  }
  GCancellable* cancellable = g_cancellable_new();
  GError* error = nullptr;
  {
    // The inner scope ends the watcher before the cancellable is read and released.
    CDeadlineCancel cancel(cancellable, Deadline);
    Bus = g_dbus_connection_new_for_address_sync(
        Address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, cancellable, &error);
  }
  const bool late = g_cancellable_is_cancelled(cancellable);
  g_object_unref(cancellable);
  if (Bus == nullptr) {
    *problem =
        late ? "no D-Bus session: the bus did not answer in time"
             : std::string("no D-Bus session: ") + (error != nullptr ? error->message : "unknown");
    g_clear_error(&error);
    return false;
  }
  return true;
}

GVariant* CBusSession::Call(const char* name, const char* path, const char* interface,
                            const char* method, GVariant* arguments, const char* reply_type,
                            std::string* problem)
{
  if (!Open(problem)) {
    if (arguments != nullptr) {
      // Frees a floating argument as the call itself would have done, so callers hand arguments
      // over whether or not the bus opens.
      g_variant_unref(g_variant_ref_sink(arguments));
    }
    return nullptr;
  }
  GError* error = nullptr;
  GVariant* reply =
      g_dbus_connection_call_sync(Bus, name, path, interface, method, arguments,
                                  reply_type != nullptr ? G_VARIANT_TYPE(reply_type) : nullptr,
                                  G_DBUS_CALL_FLAGS_NONE, Remaining_Ms(), nullptr, &error);
  if (reply == nullptr) {
    *problem = std::string(interface) + "." + method +
               " failed: " + (error != nullptr ? error->message : "unknown");
    g_clear_error(&error);
  }
  return reply;
}

std::string File_Uri(const std::string& file)
{
  // Gives null for a relative path, which becomes the empty string.
  gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
  const std::string text = uri != nullptr ? uri : "";
  g_free(uri);
  return text;
}
