/*
 * Asks Hyprland for its monitors and hyprpaper to show the pictures, each over its own socket in
 * the instance's folder. Both Monitors and Set go through Request, which opens a new connection
 * for each message. Set loads a file before it shows it, and frees the unused ones last.
 */
#include "hyprlanddesktop.h"

#include <sys/stat.h>

#include "compositorjson.h"
#include "ipcsocket.h"

CHyprlandDesktop::CHyprlandDesktop(const SDesktopEnv& env)
    : Signature(env.HyprlandSignature), RuntimeDir(env.RuntimeDir)
{
}

bool CHyprlandDesktop::Request(const std::string& socket_name, const std::string& request,
                               std::string* reply, std::string* problem)
{
  // The signature becomes one folder name in the path, so one with a slash is refused as if it
  // were unset.
  if (Signature.empty() || Signature.find('/') != std::string::npos) {
    *problem = "HYPRLAND_INSTANCE_SIGNATURE is not set";
    return false;
  }
  // Newer Hyprland keeps its sockets in the runtime folder, older in /tmp.
  std::string dir = "/tmp/hypr/" + Signature;
  if (!RuntimeDir.empty() && RuntimeDir[0] == '/') {
    struct stat info;
    if (stat((RuntimeDir + "/hypr/" + Signature).c_str(), &info) == 0) {
      dir = RuntimeDir + "/hypr/" + Signature;
    }
  }
  CIpcExchange exchange(dir + "/" + socket_name, IPC_BUDGET_MS);
  if (!exchange.Connect(problem)) {
    return false;
  }
  const bool good = exchange.Send(request) && exchange.Receive(0, reply, MAX_IPC_REPLY);
  if (!good) {
    *problem = "no answer on " + dir + "/" + socket_name + (exchange.Timed_Out() ? " in time" : "");
  }
  return good;
}

bool CHyprlandDesktop::Monitors(std::vector<SMonitor>* monitors, std::string* problem)
{
  monitors->clear();
  std::string reply;
  if (!Request(".socket.sock", "j/monitors", &reply, problem)) {
    return false;
  }
  if (!Hyprland_Monitors_From_Json(reply, monitors)) {
    *problem = "Hyprland's monitor list is not JSON";
    return false;
  }
  return true;
}

bool CHyprlandDesktop::Set(const SWallpaperSet& set, std::string* problem,
                           std::vector<std::string>* notes)
{
  // hyprpaper's empty monitor name means every monitor.
  const auto targets = Monitor_Targets(set, "");
  int done = 0;
  for (const auto& target : targets) {
    std::string reply;
    // hyprpaper shows only files loaded beforehand. A refused file costs just this monitor and
    // leaves a note, while a socket that does not answer ends the whole change.
    if (!Request(".hyprpaper.sock", "preload " + target.second, &reply, problem)) {
      return false;
    }
    if (reply.compare(0, 2, "ok") != 0) {
      notes->push_back("hyprpaper did not load " + target.second + ": " + reply);
      continue;
    }
    reply.clear();
    if (!Request(".hyprpaper.sock", "wallpaper " + target.first + "," + target.second, &reply,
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
  // Its outcome goes to ignored, so a failure to free does not replace the reason in problem.
  Request(".hyprpaper.sock", "unload unused", &reply, &ignored);
  // One monitor set is enough for success; the others are in notes.
  if (done == 0) {
    *problem = "hyprpaper set no monitor";
    return false;
  }
  return true;
}
