/*
 * Keeps one memory file for all calls, so an earlier path shows the latest input.
 */
#include "fuzzinput.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

std::string Input_File(const uint8_t* data, size_t size)
{
  static int fd = -1;
  if (fd < 0) {
    fd = memfd_create("fuzz-input", MFD_CLOEXEC);
    if (fd < 0) {
      std::abort();
    }
  }
  // Emptied first, or the tail of a longer earlier input would remain.
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
    std::abort();
  }
  return "/proc/self/fd/" + std::to_string(fd);
}
