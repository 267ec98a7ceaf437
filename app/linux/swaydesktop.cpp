/*
 * Talks to sway over its IPC socket, with a fresh exchange for each request. Request frames a
 * message, sends it and checks the framed answer; both the monitor query and the wallpaper change
 * go through it. A change sends one command per target and succeeds once at least one output took
 * it.
 */
#include "swaydesktop.h"

#include <cstdint>
#include <cstring>

#include "compositorjson.h"
#include "ipcsocket.h"

namespace {

const uint32_t SWAY_RUN_COMMAND = 0;
const uint32_t SWAY_GET_OUTPUTS = 3;
const size_t SWAY_HEADER_SIZE = 14;

std::string Sway_Quote(const std::string& text)
{
  std::string quoted = "\"";
  for (const char c : text) {
    // A quote or backslash gets a backslash before it, so a"b becomes "a\"b" and cannot end the
    // quoted string early.
    if (c == '"' || c == '\\') {
      quoted.push_back('\\');
    }
    quoted.push_back(c);
  }
  return quoted + "\"";
}

}  // namespace

std::string Sway_Background_Command(const std::string& output, const std::string& file)
{
  return "output " + Sway_Quote(output) + " bg " + Sway_Quote(file) + " fill";
}

CSwayDesktop::CSwayDesktop(const SDesktopEnv& env) : Socket(env.SwaySock) {}

// "i3-ipc", length and type, payload; the answer the same way.
bool CSwayDesktop::Request(unsigned int type, const std::string& payload, std::string* reply,
                           std::string* problem)
{
  CIpcExchange exchange(Socket, IPC_BUDGET_MS);
  if (!exchange.Connect(problem)) {
    return false;
  }
  std::string message = "i3-ipc";
  // Length and type go out in the machine's own byte order, 4 bytes each; with the 6 of "i3-ipc"
  // that makes the 14 of SWAY_HEADER_SIZE.
  const uint32_t header[2] = {static_cast<uint32_t>(payload.size()), type};
  message.append(reinterpret_cast<const char*>(header), sizeof(header));
  message += payload;
  std::string head;
  bool good = exchange.Send(message) &&
              exchange.Receive(SWAY_HEADER_SIZE, &head, SWAY_HEADER_SIZE) &&
              head.compare(0, 6, "i3-ipc") == 0;
  if (good) {
    uint32_t length = 0;
    // Offset 6 is not aligned for a uint32_t, hence the copy. The length is checked before the
    // payload is read, so an oversized one is refused.
    std::memcpy(&length, head.data() + 6, 4);
    good = length <= MAX_IPC_REPLY && exchange.Receive(length, reply, MAX_IPC_REPLY);
  }
  if (!good) {
    *problem = exchange.Timed_Out() ? "sway did not answer on its IPC socket in time"
                                    : "sway did not answer on its IPC socket";
  }
  return good;
}

bool CSwayDesktop::Monitors(std::vector<SMonitor>* monitors, std::string* problem)
{
  monitors->clear();
  std::string reply;
  if (!Request(SWAY_GET_OUTPUTS, "", &reply, problem)) {
    return false;
  }
  if (!Sway_Outputs_From_Json(reply, monitors)) {
    *problem = "sway's output list is not JSON";
    return false;
  }
  return true;
}

bool CSwayDesktop::Set(const SWallpaperSet& set, std::string* problem,
                       std::vector<std::string>* notes)
{
  int done = 0;
  for (const auto& target : Monitor_Targets(set, "*")) {
    std::string reply;
    if (!Request(SWAY_RUN_COMMAND, Sway_Background_Command(target.first, target.second), &reply,
                 problem)) {
      // A failed exchange stops here, and outputs already set stay set; a refusal by sway only
      // adds a note.
      return false;
    }
    std::string error;
    if (Sway_Command_Succeeded(reply, &error)) {
      done++;
    } else {
      notes->push_back("sway did not set output " + target.first + ": " + error);
    }
  }
  if (done == 0) {
    *problem = "sway set no output";
    return false;
  }
  return true;
}
