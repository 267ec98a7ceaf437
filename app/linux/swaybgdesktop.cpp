#include "swaybgdesktop.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "portaldesktop.h"
#include "runtool.h"
#include "x11desktop.h"

extern char** environ;

const char* const SWAYBG_PID_FILE = "skyloom-swaybg.pid";
const char* const SWAYBG_TOKEN_VARIABLE = "SKYLOOM_SWAYBG_TOKEN";

namespace {

const size_t MAX_PID_FILE = 256;
const size_t MAX_PROC_FILE = 1 << 20;

// A small file read without following a link or blocking on a FIFO; empty
// when it is no regular file of this user.
std::string Read_Own_Small_File(const std::string& path, size_t limit)
{
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return std::string();
  }
  struct stat info;
  std::string text;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid()) {
    char buffer[4096];
    ssize_t n = 0;
    while (text.size() <= limit && (n = read(fd, buffer, sizeof(buffer))) > 0) {
      text.append(buffer, static_cast<size_t>(n));
    }
    if (text.size() > limit) {
      text.clear();
    }
  }
  close(fd);
  return text;
}

// A /proc file of a process, at most limit bytes.
std::string Read_Proc_File(pid_t pid, const char* name, size_t limit)
{
  const std::string path = "/proc/" + std::to_string(pid) + "/" + name;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return std::string();
  }
  std::string text;
  char buffer[4096];
  ssize_t n = 0;
  while (text.size() < limit && (n = read(fd, buffer, sizeof(buffer))) > 0) {
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return text;
}

std::string New_Token()
{
  std::random_device source;
  char text[40];
  std::snprintf(text, sizeof(text), "%08x%08x%08x", source(), source(), source());
  return text;
}

// The runtime folder when there is one. What it holds is trusted no further
// than the PID file's owner and the process's token.
bool Usable_Runtime_Dir(const std::string& dir, std::string* problem)
{
  struct stat info;
  if (dir.empty() || dir[0] != '/') {
    *problem =
        "XDG_RUNTIME_DIR is not set, so the swaybg this program starts could not be "
        "found and ended at the next change";
    return false;
  }
  if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    *problem = "XDG_RUNTIME_DIR (" + dir + ") is no folder";
    return false;
  }
  return true;
}

}  // namespace

bool Is_Our_Swaybg(pid_t pid, const std::string& token)
{
  if (pid <= 1 || token.empty()) {
    return false;
  }
  struct stat info;
  if (stat(("/proc/" + std::to_string(pid)).c_str(), &info) != 0 || info.st_uid != geteuid()) {
    return false;
  }
  const std::string cmdline = Read_Proc_File(pid, "cmdline", MAX_PROC_FILE);
  const std::string program = cmdline.substr(0, cmdline.find('\0'));
  const size_t slash = program.rfind('/');
  if ((slash == std::string::npos ? program : program.substr(slash + 1)) != "swaybg") {
    return false;
  }
  const std::string wanted = std::string(SWAYBG_TOKEN_VARIABLE) + "=" + token;
  const std::string environment = Read_Proc_File(pid, "environ", MAX_PROC_FILE);
  size_t start = 0;
  while (start < environment.size()) {
    size_t end = environment.find('\0', start);
    if (end == std::string::npos) {
      end = environment.size();
    }
    if (environment.compare(start, end - start, wanted) == 0) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

CSwaybgDesktop::CSwaybgDesktop(const SDesktopEnv& env) : Env(env) {}

bool CSwaybgDesktop::Monitors(std::vector<SMonitor>* monitors, std::string*)
{
  Monitors_Where_X_Runs(Env.Display, monitors);
  return true;
}

bool CSwaybgDesktop::Start_Swaybg(const std::string& file, std::string* problem)
{
  const std::string swaybg = Find_On_Path("swaybg");
  if (swaybg.empty()) {
    *problem = "swaybg is not installed";
    return false;
  }
  if (!Usable_Runtime_Dir(Env.RuntimeDir, problem)) {
    return false;
  }
  const std::string pid_path = Env.RuntimeDir + "/" + SWAYBG_PID_FILE;
  // The swaybg before this one, as the file names it now.
  PreviousPid = 0;
  PreviousToken.clear();
  {
    const std::string record = Read_Own_Small_File(pid_path, MAX_PID_FILE);
    long pid = 0;
    char token[64] = "";
    if (std::sscanf(record.c_str(), "%ld %63s", &pid, token) == 2 && pid > 1) {
      PreviousPid = static_cast<pid_t>(pid);
      PreviousToken = token;
    }
  }
  const std::string token = New_Token();
  std::vector<std::string> args = {swaybg, "-o", "*", "-i", file, "-m", "fill"};
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(&arg[0]);
  }
  argv.push_back(nullptr);
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; variable++) {
    if (std::strncmp(*variable, SWAYBG_TOKEN_VARIABLE, std::strlen(SWAYBG_TOKEN_VARIABLE)) != 0) {
      variables.push_back(*variable);
    }
  }
  variables.push_back(std::string(SWAYBG_TOKEN_VARIABLE) + "=" + token);
  std::vector<char*> envp;
  for (std::string& variable : variables) {
    envp.push_back(&variable[0]);
  }
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    *problem = std::string("cannot start swaybg: ") + std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    // It outlives this program, in a session of its own.
    setsid();
    const int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, STDIN_FILENO);
    dup2(null_fd, STDOUT_FILENO);
    dup2(null_fd, STDERR_FILENO);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // swaybg that cannot reach the compositor, or finds no layer-shell, ends at once.
  for (int i = 0; i < 10; i++) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      *problem = "swaybg could not show the picture on this compositor";
      return false;
    }
    usleep(50000);
  }
  // The record replaces the old one whole; a link or anything planted at
  // its name is replaced, never followed.
  const std::string temporary = pid_path + "." + token + ".tmp";
  const int fd =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  const std::string record = std::to_string(pid) + " " + token + "\n";
  const bool written =
      fd >= 0 && write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
  if (fd >= 0) {
    close(fd);
  }
  if (!written || rename(temporary.c_str(), pid_path.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    // Without its record this swaybg could never be ended: it goes now.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    *problem = "cannot write " + pid_path + ": " + std::strerror(error);
    PreviousPid = 0;
    return false;
  }
  return true;
}

bool CSwaybgDesktop::Set(const SWallpaperSet& set, std::string* problem, std::vector<std::string>*)
{
  // A compositor that swaybg cannot draw on may still have a portal.
  if (Start_Swaybg(set.WholeFile, problem)) {
    return true;
  }
  if (Env.SessionBus.empty()) {
    return false;
  }
  const std::string swaybg_problem = *problem;
  problem->clear();
  if (Portal_Set_Wallpaper(Env.SessionBus, set.WholeFile, problem)) {
    return true;
  }
  *problem = swaybg_problem + "; " + *problem;
  return false;
}

void CSwaybgDesktop::End_Previous(std::vector<std::string>*)
{
  // A number from the file may name another process by now: only a swaybg
  // of this user's that carries the token is ended.
  if (PreviousPid > 1 && Is_Our_Swaybg(PreviousPid, PreviousToken)) {
    kill(PreviousPid, SIGTERM);
  }
  PreviousPid = 0;
}
