#ifndef IPCSOCKET_H
#define IPCSOCKET_H

#include <chrono>
#include <cstddef>
#include <string>

// How long one request on a compositor's socket may take, all of it.
const int IPC_BUDGET_MS = 10000;
// The largest answer taken from a compositor.
const size_t MAX_IPC_REPLY = 16 * 1024 * 1024;

// One request on a compositor's Unix socket, all of it (connecting, sending
// and every byte of the answer) within one deadline, so a compositor that
// answers slowly cannot hold the program for long.
class CIpcExchange {
public:
  CIpcExchange(const std::string& path, int budget_ms);
  ~CIpcExchange();
  CIpcExchange(const CIpcExchange&) = delete;
  CIpcExchange& operator=(const CIpcExchange&) = delete;

  bool Connect(std::string* problem);
  bool Send(const std::string& data);
  // Exactly size bytes, or everything until the peer closes when size is 0.
  // False on a fault, at the deadline or past max_bytes.
  bool Receive(size_t size, std::string* data, size_t max_bytes);
  // True when the last failure was the deadline.
  bool Timed_Out() const { return Late; }

private:
  std::string Path;
  std::chrono::steady_clock::time_point Deadline;
  int Fd = -1;
  bool Late = false;
};

#endif
