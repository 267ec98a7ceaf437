/*
 * Builds and recognises the names of temporary files and reads files within a byte limit, on top
 * of platform functions that open, read and close. A name carries the writing process's id, so
 * Temporary_File_In_Use can parse it back and ask whether that process still runs.
 * Read_Bounded_File checks the size first, then counts the bytes that really arrive, and leaves
 * bytes empty unless it returns READ_DONE.
 */
#include "wholefile.h"

#include <algorithm>
#include <cstdlib>

#include "qlassert.h"

std::string Temporary_File_Name(const std::string& target, unsigned long process,
                                unsigned long counter)
{
  return target + "." + std::to_string(process) + "-" + std::to_string(counter) + ".tmp";
}

namespace {

// A run of decimal digits of at most 10, starting at text[from], up to stop.
bool Digits(const std::string& text, size_t from, size_t stop, unsigned long* value)
{
  // Ten digits make at most 9999999999, which cannot overflow the 64-bit sum; 4294967295 is then
  // the largest value accepted below.
  if (stop <= from || stop - from > 10) {
    return false;
  }
  unsigned long long number = 0;
  for (size_t i = from; i < stop; i++) {
    if (text[i] < '0' || text[i] > '9') {
      return false;
    }
    number = number * 10 + static_cast<unsigned>(text[i] - '0');
  }
  if (number > 0xFFFFFFFFull) {
    return false;
  }
  *value = static_cast<unsigned long>(number);
  return true;
}

}  // namespace

bool Parse_Temporary_File_Name(const std::string& name, std::string* target, unsigned long* process)
{
  const std::string suffix = ".tmp";
  // A bare ".tmp" names no target and is refused, as is text with a folder in it.
  if (name.size() <= suffix.size() ||
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 ||
      name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
    return false;
  }
  const std::string stem = name.substr(0, name.size() - suffix.size());
  // "<target>.<process>-<counter>"
  const size_t dash = stem.rfind('-');
  // Both searches run from the right, so dots and dashes in the target survive: "a-b.png.12-7.tmp"
  // gives target "a-b.png" and process 12.
  const size_t dot = dash == std::string::npos ? std::string::npos : stem.rfind('.', dash);
  unsigned long pid = 0;
  unsigned long counter = 0;
  // A stem that does not fit, such as that of "a.png.12-x.tmp", is still accepted below, with
  // target "a.png.12-x" and process 0.
  if (dot != std::string::npos && dot > 0 && Digits(stem, dot + 1, dash, &pid) &&
      Digits(stem, dash + 1, stem.size(), &counter)) {
    *target = stem.substr(0, dot);
    *process = pid;
    return true;
  }
  *target = stem;
  *process = 0;
  return true;
}

bool Temporary_File_In_Use(const std::string& name)
{
  std::string target;
  unsigned long process = 0;
  return Parse_Temporary_File_Name(name, &target, &process) && process != 0 &&
         Process_Is_Running(process);
}

bool Write_Whole_File(const char* path, const void* bytes, size_t size, std::string* problem)
{
  return Write_Whole_File(
      path,
      [bytes, size](std::FILE* file) {
        // Zero bytes count as written without calling fwrite, so bytes may be null for an empty
        // file.
        return size == 0 || std::fwrite(bytes, 1, size, file) == size;
      },
      problem);
}

EReadResult Read_Bounded_File(const char* path, size_t limit, std::string* bytes,
                              std::string* problem)
{
  QL_ASSERT(path != NULL && bytes != NULL);
  bytes->clear();
  SReadHandle handle;
  unsigned long long size = 0;
  const EReadResult opened = Open_Regular_File(path, &handle, &size, problem);
  if (opened == READ_NOT_REGULAR && problem != NULL) {
    *problem = std::string(path) + " is not a regular file";
  }
  if (opened != READ_DONE) {
    return opened;
  }
  const std::string too_large =
      std::string(path) + " is larger than " + std::to_string(limit) + " bytes";
  if (size > limit) {
    Close_Regular_File(handle);
    if (problem != NULL) {
      *problem = too_large;
    }
    return READ_TOO_LARGE;
  }
  // Never more than limit + 1 bytes, whatever the size said: one byte beyond
  // the limit tells a file that grew while it was read.
  bytes->resize(static_cast<size_t>(size) < limit ? static_cast<size_t>(size) + 1 : limit + 1);
  size_t have = 0;
  for (;;) {
    // A full buffer is not yet the end: it grows by up to 65536 bytes until a read returns 0 or
    // have passes limit. A 100-byte file under a limit of 4096 starts with 101 bytes, and the
    // spare one lets the next read find the end without growing.
    if (have == bytes->size()) {
      if (have > limit) {
        break;
      }
      bytes->resize(std::min(limit + 1, have + 65536));
    }
    const long long got = Read_Some(handle, &(*bytes)[have], bytes->size() - have);
    if (got < 0) {
      Close_Regular_File(handle);
      bytes->clear();
      if (problem != NULL) {
        *problem = std::string("cannot read ") + path;
      }
      return READ_FAILED;
    }
    if (got == 0) {
      break;
    }
    have += static_cast<size_t>(got);
  }
  Close_Regular_File(handle);
  if (have > limit) {
    bytes->clear();
    if (problem != NULL) {
      *problem = too_large;
    }
    return READ_TOO_LARGE;
  }
  bytes->resize(have);
  return READ_DONE;
}
