#include "wholefile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstring>

#include "qlassert.h"

namespace {

// The kernel's PID_MAX_LIMIT on 64-bit machines; process ids never exceed it.
const unsigned long PID_MAX_LIMIT_OF_LINUX = 4194304;

// Names no other process can guess ahead: the counter starts at the clock.
std::atomic<unsigned long> Counter(
    static_cast<unsigned long>(std::chrono::steady_clock::now().time_since_epoch().count()));

bool Fail(std::string* problem, const std::string& what, int error)
{
  if (problem != NULL) {
    *problem = what + ": " + std::strerror(error);
  }
  errno = error;
  return false;
}

std::string Folder_Of(const std::string& path)
{
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string Name_Of(const std::string& path)
{
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Runs write on an open descriptor; closes it on every way out.
bool Write_Through(int fd, const std::function<bool(std::FILE*)>& write, bool check_size,
                   std::string* problem, const std::string& what)
{
  std::FILE* file = fdopen(fd, "wb");
  if (file == NULL) {
    const int error = errno;
    close(fd);
    return Fail(problem, what, error);
  }
  errno = 0;
  bool good = write(file);
  int error = errno != 0 ? errno : EIO;
  if (good && std::fflush(file) != 0) {
    good = false;
    error = errno;
  }
  if (good && check_size) {
    // The file holds exactly what was written: nothing lost on a full disk.
    struct stat info;
    const long written = std::ftell(file);
    if (fstat(fd, &info) != 0 || written < 0 || info.st_size != written) {
      good = false;
      error = EIO;
    } else if (fdatasync(fd) != 0) {
      good = false;
      error = errno;
    }
  }
  if (std::fclose(file) != 0 && good) {
    good = false;
    error = errno;
  }
  return good ? true : Fail(problem, what, error);
}

// An existing target that is no regular file: FIFOs and character devices
// take the bytes where they are, anything else is refused.
bool Write_In_Place(const std::string& path, const struct stat& info,
                    const std::function<bool(std::FILE*)>& write, std::string* problem)
{
  if (S_ISDIR(info.st_mode)) {
    return Fail(problem, path + " is a folder", EISDIR);
  }
  if (!S_ISFIFO(info.st_mode) && !S_ISCHR(info.st_mode)) {
    return Fail(problem,
                path + (S_ISBLK(info.st_mode) ? " is a block device; it is not written"
                                              : " is a socket or other special file"),
                EINVAL);
  }
  // Without a reader a FIFO refuses at once instead of waiting for one.
  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    return Fail(problem,
                error == ENXIO ? path + " is a FIFO that nothing reads" : "cannot open " + path,
                error);
  }
  // The reader is there; now a write may wait for it to take the bytes.
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    close(fd);
    return Fail(problem, "cannot write " + path, error);
  }
  return Write_Through(fd, write, false, problem, "cannot write " + path);
}

}  // namespace

bool Write_Whole_File(const char* path, const std::function<bool(std::FILE*)>& write,
                      std::string* problem)
{
  QL_ASSERT(path != NULL);
  const std::string target = path;
  if (target.empty() || target.back() == '/') {
    return Fail(problem, "no file name in '" + target + "'", EINVAL);
  }
  struct stat info;
  const bool exists = stat(path, &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    return Write_In_Place(target, info, write, problem);
  }
  const mode_t mode = exists ? (info.st_mode & 07777) : 0666;
  // O_EXCL never follows a link and never opens another call's file.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; attempt++) {
    temp = Folder_Of(target) + Temporary_File_Name(Name_Of(target),
                                                   static_cast<unsigned long>(getpid()),
                                                   Counter++ & 0xFFFFFFFFul);
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) {
      break;
    }
  }
  if (fd < 0) {
    return Fail(problem, "cannot write beside " + target, errno);
  }
  if (exists) {
    // The old file's permissions, not the umask's.
    fchmod(fd, mode);
  }
  if (!Write_Through(fd, write, true, problem, "cannot write " + target)) {
    const int error = errno;
    unlink(temp.c_str());
    errno = error;
    return false;
  }
  if (rename(temp.c_str(), path) != 0) {
    const int error = errno;
    unlink(temp.c_str());
    return Fail(problem, "cannot replace " + target, error);
  }
  return true;
}

bool Process_Is_Running(unsigned long process)
{
  if (process == static_cast<unsigned long>(getpid())) {
    return true;
  }
  // Beyond the kernel's largest process id no process has it (and a pid_t of
  // -1 would ask about every process).
  if (process == 0 || process > PID_MAX_LIMIT_OF_LINUX) {
    return false;
  }
  return kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

EReadResult Open_Regular_File(const char* path, SReadHandle* handle, unsigned long long* size,
                              std::string* problem)
{
  // O_NONBLOCK: a FIFO opens at once and is refused below instead of waiting.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    Fail(problem, std::string("cannot read ") + path, error);
    return error == ENOENT || error == ENOTDIR ? READ_MISSING : READ_FAILED;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return READ_NOT_REGULAR;
  }
  handle->Value = fd;
  *size = static_cast<unsigned long long>(info.st_size);
  return READ_DONE;
}

long long Read_Some(SReadHandle handle, char* buffer, size_t size)
{
  for (;;) {
    const ssize_t got = read(static_cast<int>(handle.Value), buffer, size);
    if (got >= 0 || errno != EINTR) {
      return got;
    }
  }
}

void Close_Regular_File(SReadHandle handle)
{
  close(static_cast<int>(handle.Value));
}
