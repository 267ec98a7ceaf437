/*
 * Finds programs and runs them with a time limit. Run_Tool forks, reads the child's standard
 * output from a pipe until it closes, then polls for the exit status; one deadline covers both
 * phases. Past it the child is killed and reaped.
 */
#include "runtool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace {

const size_t MAX_OUTPUT = 1024 * 1024;

}  // namespace

std::string Find_On_Path(const std::string& name)
{
  // A name with a slash is a path already and is not searched for, as in a shell.
  if (name.find('/') != std::string::npos) {
    return access(name.c_str(), X_OK) == 0 ? name : std::string();
  }
  const char* path = std::getenv("PATH");
  std::string list = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= list.size()) {
    const size_t end = list.find(':', start);
    const std::string dir =
        list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty()) {
      const std::string candidate = dir + "/" + name;
      // Directories usually pass the X_OK test too, so the regular file check is needed.
      struct stat info;
      if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
          access(candidate.c_str(), X_OK) == 0) {
        return candidate;
      }
    }
    if (end == std::string::npos) {
      break;
    }
    start = end + 1;
  }
  return std::string();
}

int Run_Tool(const std::vector<std::string>& argv, std::string* output, int timeout_ms, bool quiet)
{
  if (argv.empty()) {
    return -1;
  }
  int pipe_fds[2] = {-1, -1};
  // Close-on-exec drops the child's spare pipe ends; the copy dup2 makes on standard output stays
  // open.
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
    return -1;
  }
  std::vector<char*> args;
  for (const std::string& arg : argv) {
    args.push_back(const_cast<char*>(arg.c_str()));
  }
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    return -1;
  }
  if (pid == 0) {
    const int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, STDIN_FILENO);
    dup2(output != nullptr ? pipe_fds[1] : null_fd, STDOUT_FILENO);
    if (quiet) {
      dup2(null_fd, STDERR_FILENO);
    }
    execvp(args[0], args.data());
    // Reached only when execvp failed; _exit skips the parent's exit handlers and buffered output,
    // which the child inherited.
    _exit(127);
  }
  // While the parent held a write end, read would never report the end of the output.
  close(pipe_fds[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  bool timed_out = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) {
      timed_out = true;
      break;
    }
    pollfd poll_fd = {pipe_fds[0], POLLIN, 0};
    // A timeout or an interrupting signal goes back to the deadline test.
    if (poll(&poll_fd, 1, static_cast<int>(left)) <= 0) {
      continue;
    }
    char buffer[4096];
    const ssize_t got = read(pipe_fds[0], buffer, sizeof(buffer));
    if (got <= 0) {
      break;
    }
    // Output beyond the limit is still read and dropped, so the child does not block on a full
    // pipe.
    if (output != nullptr && output->size() < MAX_OUTPUT) {
      output->append(buffer, static_cast<size_t>(got));
    }
  }
  close(pipe_fds[0]);
  int status = 0;
  // The pipe closed; the program ends now or soon after.
  while (!timed_out) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      // 127 means that the program did not start, and a death by signal has no exit status; both
      // give -1.
      return WIFEXITED(status) && WEXITSTATUS(status) != 127 ? WEXITSTATUS(status) : -1;
    }
    if (done < 0 && errno != EINTR) {
      return -1;
    }
    timed_out = std::chrono::steady_clock::now() >= deadline;
    usleep(10000);
  }
  // The waitpid after the kill reaps the child, so no zombie remains.
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}
