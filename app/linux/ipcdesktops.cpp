/*
 * Reads the monitors of sway and Hyprland, and sets the wallpaper through sway, hyprpaper or a
 * swaybg process. Sway_Request and Hypr_Request each open a connection with Connect, use Send_All
 * and Receive on it and close it, so no socket is kept between calls. The sway and hyprpaper
 * setters get pairs of monitor and file from Monitor_Targets, note the refusals and succeed once
 * one monitor took its picture. Swaybg_Set_Wallpaper starts a process that outlives the program
 * and records its pid, so that the next call can end it.
 */
#include "ipcdesktops.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "jsonvalue.h"
#include "runtool.h"

namespace {

// Limits each wait for more bytes in Receive, not the whole answer.
const int IPC_TIMEOUT_MS = 5000;
const uint32_t SWAY_RUN_COMMAND = 0;
const uint32_t SWAY_GET_OUTPUTS = 3;
const size_t MAX_REPLY = 16 * 1024 * 1024;

// Gives an open socket that the caller must close, or -1 with the reason in problem.
int Connect(const std::string& path, std::string* problem)
{
  sockaddr_un address;
  std::memset(&address, 0, sizeof(address));
  address.sun_family = AF_UNIX;
  // A path as long as the field is refused too, because the closing null needs a byte; the zeroed
  // address supplies it.
  if (path.size() >= sizeof(address.sun_path)) {
    *problem = "socket path too long: " + path;
    return -1;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size());
  // Close-on-exec keeps the socket out of programs started later, such as swaybg.
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    *problem = "cannot connect to " + path + ": " + std::strerror(errno);
    // Closed only after the message has used errno, which close may change.
    if (fd >= 0) {
      close(fd);
    }
    return -1;
  }
  return fd;
}

bool Send_All(int fd, const std::string& data)
{
  size_t sent = 0;
  while (sent < data.size()) {
    // send may take only part of the data, so the loop goes on from what was sent. With
    // MSG_NOSIGNAL a peer that has closed gives an error here instead of a SIGPIPE that would end
    // the program.
    const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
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

// Reads exactly size bytes, or until the peer closes when size is 0 (then true).
bool Receive(int fd, size_t size, std::string* data)
{
  const bool to_end = size == 0;
  // The count includes what data held on entry, so it must come in empty for an exact read.
  while (to_end || data->size() < size) {
    pollfd poll_fd = {fd, POLLIN, 0};
    if (poll(&poll_fd, 1, IPC_TIMEOUT_MS) <= 0) {
      return false;
    }
    char buffer[65536];
    // Asking for no more than is missing leaves later bytes in the socket: after the 14 of sway's
    // header the body is still there for the next call.
    const size_t want = to_end ? sizeof(buffer) : std::min(sizeof(buffer), size - data->size());
    const ssize_t n = recv(fd, buffer, want, 0);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      // The peer closing is the normal end when reading to the end, but a cut-off answer when a
      // size was asked for.
      return to_end && n == 0;
    }
    data->append(buffer, static_cast<size_t>(n));
    if (data->size() > MAX_REPLY) {
      return false;
    }
  }
  return true;
}

// One request on sway's socket: "i3-ipc", length and type, payload.
bool Sway_Request(uint32_t type, const std::string& payload, SJson* reply, std::string* problem)
{
  const char* socket_path = std::getenv("SWAYSOCK");
  if (socket_path == nullptr || socket_path[0] == '\0') {
    *problem = "SWAYSOCK is not set";
    return false;
  }
  const int fd = Connect(socket_path, problem);
  if (fd < 0) {
    return false;
  }
  std::string message = "i3-ipc";
  // Two 32-bit numbers in the machine's own byte order, as the protocol wants. With the 6 letters
  // before them the header is 14 bytes, the size read back for the reply.
  const uint32_t header[2] = {static_cast<uint32_t>(payload.size()), type};
  message.append(reinterpret_cast<const char*>(header), sizeof(header));
  message += payload;
  std::string head;
  std::string body;
  bool good = Send_All(fd, message) && Receive(fd, 14, &head) && head.compare(0, 6, "i3-ipc") == 0;
  if (good) {
    uint32_t length = 0;
    // The length lies at offset 6, which is not aligned for a 32-bit read, so it is copied out. It
    // is held against MAX_REPLY before any of the body is read.
    std::memcpy(&length, head.data() + 6, 4);
    good = length <= MAX_REPLY && Receive(fd, length, &body) && Parse_Json(body, reply);
  }
  close(fd);
  if (!good) {
    *problem = "sway did not answer on its IPC socket";
  }
  return good;
}

// Keeps a name or path with spaces one word in sway's command, with quotes and backslashes inside
// it escaped: a"b becomes "a\"b".
std::string Sway_Quote(const std::string& text)
{
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted.push_back('\\');
    }
    quoted.push_back(c);
  }
  return quoted + "\"";
}

// An empty result means failure, with the reason in problem; otherwise a folder without a slash at
// its end.
std::string Hyprland_Dir(std::string* problem)
{
  const char* signature = std::getenv("HYPRLAND_INSTANCE_SIGNATURE");
  if (signature == nullptr || signature[0] == '\0' || std::strchr(signature, '/') != nullptr) {
    *problem = "HYPRLAND_INSTANCE_SIGNATURE is not set";
    return std::string();
  }
  // Newer Hyprland keeps its sockets in the runtime folder, older in /tmp.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') {
    const std::string dir = std::string(runtime) + "/hypr/" + signature;
    struct stat info;
    // The instance's own folder must exist, not just the runtime folder; otherwise the one in /tmp
    // is used.
    if (stat(dir.c_str(), &info) == 0) {
      return dir;
    }
  }
  return std::string("/tmp/hypr/") + signature;
}

// One request on a Hyprland-style socket: the text out, the answer until it closes.
bool Hypr_Request(const std::string& socket_name, const std::string& request, std::string* reply,
                  std::string* problem)
{
  const std::string dir = Hyprland_Dir(problem);
  if (dir.empty()) {
    return false;
  }
  const int fd = Connect(dir + "/" + socket_name, problem);
  if (fd < 0) {
    return false;
  }
  // The protocol has no length field, so the answer ends where the peer closes.
  const bool good = Send_All(fd, request) && Receive(fd, 0, reply);
  close(fd);
  if (!good) {
    *problem = "no answer on " + dir + "/" + socket_name;
  }
  return good;
}

// Each monitor's name with its file, or every monitor's name with the whole picture.
std::vector<std::pair<std::string, std::string>> Monitor_Targets(const SWallpaperSet& set,
                                                                 const char* every_monitor)
{
  std::vector<std::pair<std::string, std::string>> targets;
  // File i belongs to monitor i, and pairing stops at the shorter list. With no pairs the whole
  // picture goes to every_monitor, which is "*" for sway and empty for hyprpaper.
  for (size_t i = 0; i < set.Monitors.size() && i < set.MonitorFiles.size(); i++) {
    targets.emplace_back(set.Monitors[i].Name, set.MonitorFiles[i]);
  }
  if (targets.empty()) {
    targets.emplace_back(every_monitor, set.WholeFile);
  }
  return targets;
}

}  // namespace

// For DP-1 and /a b.png this gives: output "DP-1" bg "/a b.png" fill.
std::string Sway_Background_Command(const std::string& output, const std::string& file)
{
  return "output " + Sway_Quote(output) + " bg " + Sway_Quote(file) + " fill";
}

bool Sway_Monitors(std::vector<SMonitor>* monitors, std::string* problem)
{
  SJson outputs;
  if (!Sway_Request(SWAY_GET_OUTPUTS, "", &outputs, problem)) {
    return false;
  }
  for (const SJson& output : outputs.Items) {
    const SJson& rect = output["rect"];
    // Only an explicit false drops the output; one that does not tell is kept.
    if (output["active"].Type == SJson::BOOL && !output["active"].Bool) {
      continue;
    }
    SMonitor monitor;
    monitor.Name = output["name"].String;
    // The rectangle is in layout units; the picture wants the mode's pixels.
    const SJson& mode = output["current_mode"];
    monitor.X = rect["x"].Int();
    monitor.Y = rect["y"].Int();
    monitor.Width = mode["width"].Int() > 0 ? mode["width"].Int() : rect["width"].Int();
    monitor.Height = mode["height"].Int() > 0 ? mode["height"].Int() : rect["height"].Int();
    if (monitor.Name.empty() || monitor.Width <= 0 || monitor.Height <= 0) {
      continue;
    }
    // sway has no primary monitor of its own, so the focused output takes the first place. If
    // several match, the last one read leads.
    if (output["primary"].Bool || output["focused"].Bool) {
      monitors->insert(monitors->begin(), monitor);
    } else {
      monitors->push_back(monitor);
    }
  }
  return true;
}

bool Sway_Set_Wallpaper(const SWallpaperSet& set, std::string* problem,
                        std::vector<std::string>* notes)
{
  const auto targets = Monitor_Targets(set, "*");
  int done = 0;
  for (const auto& target : targets) {
    SJson reply;
    if (!Sway_Request(SWAY_RUN_COMMAND, Sway_Background_Command(target.first, target.second),
                      &reply, problem)) {
      return false;
    }
    // sway answers with an array of one result per command. One command was sent, so the first
    // item is its result; an answer without items is looked at itself.
    const SJson& result = reply.Items.empty() ? reply : reply.Items[0];
    if (result["success"].Bool) {
      done++;
    } else {
      notes->push_back("sway did not set output " + target.first + ": " + result["error"].String);
    }
  }
  // One output set is enough for success; the refused ones are in notes.
  if (done == 0) {
    *problem = "sway set no output";
    return false;
  }
  return true;
}

bool Hyprland_Monitors(std::vector<SMonitor>* monitors, std::string* problem)
{
  std::string reply;
  SJson list;
  if (!Hypr_Request(".socket.sock", "j/monitors", &reply, problem) || !Parse_Json(reply, &list) ||
      list.Type != SJson::ARRAY) {
    // A failed request has already given its reason. problem must come in empty, or the reason for
    // bad JSON is not filled in.
    if (problem->empty()) {
      *problem = "Hyprland's monitor list is not JSON";
    }
    return false;
  }
  for (const SJson& item : list.Items) {
    SMonitor monitor;
    monitor.Name = item["name"].String;
    monitor.X = item["x"].Int();
    monitor.Y = item["y"].Int();
    monitor.Width = item["width"].Int();
    monitor.Height = item["height"].Int();
    if (!monitor.Name.empty() && monitor.Width > 0 && monitor.Height > 0) {
      // The focused monitor stands in for the primary and goes first.
      if (item["focused"].Bool) {
        monitors->insert(monitors->begin(), monitor);
      } else {
        monitors->push_back(monitor);
      }
    }
  }
  return true;
}

bool Hyprland_Set_Wallpaper(const SWallpaperSet& set, std::string* problem,
                            std::vector<std::string>* notes)
{
  // hyprpaper's empty monitor name means every monitor.
  const auto targets = Monitor_Targets(set, "");
  int done = 0;
  for (const auto& target : targets) {
    std::string reply;
    if (!Hypr_Request(".hyprpaper.sock", "preload " + target.second, &reply, problem)) {
      return false;
    }
    // An empty answer does not match "ok" either and counts as a refusal.
    if (reply.compare(0, 2, "ok") != 0) {
      notes->push_back("hyprpaper did not load " + target.second + ": " + reply);
      continue;
    }
    // Receive appends, so without this the "ok" of the preload would still lead the text and pass
    // for the answer to the next request.
    reply.clear();
    if (!Hypr_Request(".hyprpaper.sock", "wallpaper " + target.first + "," + target.second, &reply,
                      problem)) {
      return false;
    }
    if (reply.compare(0, 2, "ok") == 0) {
      done++;
    } else {
      notes->push_back("hyprpaper did not set monitor " + target.first + ": " + reply);
    }
  }
  // Pictures of earlier changes are no longer shown; hyprpaper may free them.
  std::string reply;
  std::string ignored;
  // Sent after the new pictures are set, so those are in use and stay. A failure here does not
  // touch problem.
  Hypr_Request(".hyprpaper.sock", "unload unused", &reply, &ignored);
  if (done == 0) {
    *problem = "hyprpaper set no monitor";
    return false;
  }
  return true;
}

namespace {

// The swaybg this program started last, kept in the runtime folder.
std::string Swaybg_Pid_File()
{
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return std::string(runtime != nullptr && runtime[0] == '/' ? runtime : "/tmp") +
         "/skyloom-swaybg.pid";
}

// True when pid still runs swaybg (a number from the file may name another
// process by now).
bool Is_Swaybg(pid_t pid)
{
  // The arguments in cmdline are separated by null bytes, so reading up to the first gives the
  // program as it was started. Only its last part is compared: "/usr/bin/swaybg" gives "swaybg".
  // For a process that is gone the text is empty and the answer false.
  std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  std::string program;
  std::getline(cmdline, program, '\0');
  const size_t slash = program.rfind('/');
  return (slash == std::string::npos ? program : program.substr(slash + 1)) == "swaybg";
}

}  // namespace

bool Swaybg_Set_Wallpaper(const std::string& file, std::string* problem)
{
  const std::string swaybg = Find_On_Path("swaybg");
  if (swaybg.empty()) {
    *problem = "swaybg is not installed";
    return false;
  }
  std::vector<std::string> args = {swaybg, "-o", "*", "-i", file, "-m", "fill"};
  // These pointers lead into the strings of args, which must stay unchanged until execv. The list
  // is built before the fork, so the child has no memory to allocate, and execv needs the null at
  // its end.
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(&arg[0]);
  }
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    *problem = std::string("cannot start swaybg: ") + std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    // It outlives this program, in a session of its own.
    setsid();
    const int null_fd = open("/dev/null", O_RDWR);
    // Off the caller's terminal and pipes, so that a program reading this one's output does not
    // wait for swaybg to end.
    dup2(null_fd, STDIN_FILENO);
    dup2(null_fd, STDOUT_FILENO);
    dup2(null_fd, STDERR_FILENO);
    execv(argv[0], argv.data());
    // Reached only when execv failed. _exit leaves the parent's buffered output alone, which exit
    // would write a second time.
    _exit(127);
  }
  // swaybg that cannot reach the compositor, or finds no layer-shell, ends at once.
  for (int i = 0; i < 10; i++) {
    // Ten looks 50 ms apart give swaybg about half a second to fail; still running after that
    // counts as success. WNOHANG returns at once while it lives. On failure the previous swaybg
    // has not been touched.
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      *problem = "swaybg could not show the picture on this compositor";
      return false;
    }
    usleep(50000);
  }
  std::ifstream old_file(Swaybg_Pid_File());
  long old_pid = 0;
  // The old one is ended only now that the new one runs, so the desktop is not left bare between
  // them. Numbers below 2 are refused because kill takes 0 and negative ones as groups of
  // processes, and 1 is init.
  if (old_file >> old_pid && old_pid > 1 && old_pid != pid &&
      Is_Swaybg(static_cast<pid_t>(old_pid))) {
    kill(static_cast<pid_t>(old_pid), SIGTERM);
  }
  // Replaces the old number, so the next change finds this process.
  std::ofstream(Swaybg_Pid_File()) << pid << "\n";
  return true;
}
