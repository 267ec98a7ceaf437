/*
 * Carries one request over a Unix stream socket: the constructor starts the clock, Connect opens
 * the socket, Send writes the request, and Receive appends the answer to the caller's string.
 * Connect has to succeed first, because the other two use the descriptor it stores until the
 * destructor closes it.
 */
#include "ipcsocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

CIpcExchange::CIpcExchange(const std::string& path, int budget_ms)
    : Path(path), Deadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(budget_ms))
{
}

CIpcExchange::~CIpcExchange()
{
  if (Fd >= 0) {
    close(Fd);
  }
}

bool CIpcExchange::Connect(std::string* problem)
{
  sockaddr_un address;
  std::memset(&address, 0, sizeof(address));
  address.sun_family = AF_UNIX;
  // The zero after the path needs room as well, so a path that exactly fills sun_path is refused.
  if (Path.size() >= sizeof(address.sun_path)) {
    *problem = "socket path too long: " + Path;
    return false;
  }
  std::memcpy(address.sun_path, Path.c_str(), Path.size());
  Fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (Fd < 0 || connect(Fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    *problem = "cannot connect to " + Path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool CIpcExchange::Send(const std::string& data)
{
  size_t sent = 0;
  while (sent < data.size()) {
    // MSG_NOSIGNAL makes a closed peer an error return here instead of a SIGPIPE, which by default
    // ends the process.
    const ssize_t n = send(Fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) {
        continue;
      }
      return false;
    }
    sent += static_cast<size_t>(n);
  }
  return true;
}

bool CIpcExchange::Receive(size_t size, std::string* data, size_t max_bytes)
{
  const bool to_end = size == 0;
  // Bytes already in data count towards the goal: with 6 there and a size of 8 it is 14.
  const size_t goal = data->size() + size;
  while (to_end || data->size() < goal) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          Deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) {
      Late = true;
      return false;
    }
    pollfd poll_fd = {Fd, POLLIN, 0};
    const int ready = poll(&poll_fd, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready == 0) {
      Late = true;
      return false;
    }
    if (ready < 0) {
      return false;
    }
    char buffer[65536];
    // A sized read asks for no more than is missing, so bytes of a following message stay in the
    // socket.
    const size_t want = to_end ? sizeof(buffer) : std::min(sizeof(buffer), goal - data->size());
    const ssize_t n = recv(Fd, buffer, want, 0);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      // The peer closing completes a read to the end, but cuts a sized one short.
      return to_end && n == 0;
    }
    data->append(buffer, static_cast<size_t>(n));
    if (data->size() > max_bytes) {
      return false;
    }
  }
  return true;
}
