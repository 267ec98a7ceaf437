#ifndef DBUSCALL_H
#define DBUSCALL_H

#include <gio/gio.h>

#include <chrono>
#include <string>

// A connection to the session bus at a known address, with one deadline for
// everything done on it: connecting, authenticating and every call, so a bus
// or a peer that answers slowly cannot hold the program for long.
class CBusSession {
public:
  CBusSession(const std::string& address, int budget_ms);
  ~CBusSession();
  CBusSession(const CBusSession&) = delete;
  CBusSession& operator=(const CBusSession&) = delete;

  // False with problem set when the bus cannot be reached in time.
  bool Open(std::string* problem);
  GDBusConnection* Connection() const { return Bus; }

  // A method call; the reply, or null with problem set ("Interface.Method
  // failed: ...") when it fails or the deadline passes first.
  GVariant* Call(const char* name, const char* path, const char* interface, const char* method,
                 GVariant* arguments, const char* reply_type, std::string* problem);

  // What is left of the budget, at least 1 ms.
  int Remaining_Ms() const;

private:
  std::string Address;
  std::chrono::steady_clock::time_point Deadline;
  GDBusConnection* Bus = nullptr;
};

// The file URI of an absolute path, or empty.
std::string File_Uri(const std::string& file);

#endif
