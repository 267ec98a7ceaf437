/*
 * Writes a file by filling a new temporary one in the target's folder, flushing it and moving it
 * over the target, and supplies the Windows side of bounded reading and of the process check. The
 * Windows last-error value carries the cause between the writing steps: the helpers set or restore
 * it before returning false, and Fail turns it into the problem text and errno. Cleanup calls can
 * change it, so it is saved around them.
 */
#include "wholefile.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "qlassert.h"
#include "widetext.h"

namespace {

// Names no other process can guess ahead: the counter starts at the clock.
std::atomic<unsigned long> Counter(GetTickCount());

// Must run before another Windows call replaces the last error, which it reads first and puts back
// at the end. A full disk becomes ENOSPC, denied access EACCES and the rest EIO.
bool Fail(std::string* problem, const std::string& what)
{
  const DWORD error = GetLastError();
  if (problem != NULL) {
    *problem = what + " (error " + std::to_string(error) + ")";
  }
  errno = error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL ? ENOSPC
          : error == ERROR_ACCESS_DENIED                              ? EACCES
                                                                      : EIO;
  SetLastError(error);
  return false;
}

size_t Name_Start(const std::string& path)
{
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? 0 : slash + 1;
}

// Runs write on an open handle; closes it on every way out.
bool Write_Through(HANDLE handle, const std::function<bool(std::FILE*)>& write)
{
  // From here the descriptor owns the handle, and after _fdopen the stream owns both, so a failure
  // closes just the outermost owner.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
  if (fd < 0) {
    CloseHandle(handle);
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return false;
  }
  std::FILE* file = _fdopen(fd, "wb");
  if (file == NULL) {
    _close(fd);
    SetLastError(ERROR_TOO_MANY_OPEN_FILES);
    return false;
  }
  // Cleared so that a write that fails without a Windows error is told apart and reported as
  // ERROR_WRITE_FAULT.
  SetLastError(ERROR_SUCCESS);
  bool good = write(file) && std::fflush(file) == 0;
  if (good) {
    // The size on the disk is what was written: nothing lost on a full disk.
    LARGE_INTEGER size;
    const long written = std::ftell(file);
    // Needs the fflush above: bytes still in the stream's buffer would count in ftell but not in
    // the file's size.
    good = GetFileSizeEx(handle, &size) != 0 && written >= 0 && size.QuadPart == written &&
           FlushFileBuffers(handle) != 0;
  } else if (GetLastError() == ERROR_SUCCESS) {
    SetLastError(ERROR_WRITE_FAULT);
  }
  const DWORD error = GetLastError();
  // fclose closes the handle too.
  good = std::fclose(file) == 0 && good;
  SetLastError(error);
  return good;
}

// Moves the temporary file over the target. Another process that has the
// target open (a desktop reading the wallpaper, a second write finishing) makes
// the move fail for a moment: it is tried again for about a second.
bool Move_Over(const std::wstring& temp, const std::wstring& target)
{
  for (int attempt = 0;; attempt++) {
    if (MoveFileExW(temp.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return true;
    }
    const DWORD error = GetLastError();
    // Attempts 0 to 50 make 51 tries with 50 waits of 20 ms between them; other errors end the
    // loop at once.
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || attempt >= 50) {
      SetLastError(error);
      return false;
    }
    Sleep(20);
  }
}

}  // namespace

bool Write_Whole_File(const char* path, const std::function<bool(std::FILE*)>& write,
                      std::string* problem)
{
  QL_ASSERT(path != NULL);
  const std::string target = path;
  const size_t name_start = Name_Start(target);
  if (name_start >= target.size()) {
    SetLastError(ERROR_INVALID_NAME);
    return Fail(problem, "no file name in '" + target + "'");
  }
  const std::wstring wide_target = Wide_File_Path(path);
  const DWORD attributes = GetFileAttributesW(wide_target.c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so without the first test a
  // missing target would pass for a folder.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    SetLastError(ERROR_DIRECTORY);
    return Fail(problem, target + " is a folder");
  }
  // CREATE_NEW never opens an existing file or link, nor another call's file.
  std::string temp;
  std::wstring wide_temp;
  HANDLE handle = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; attempt++) {
    temp = target.substr(0, name_start) +
           Temporary_File_Name(target.substr(name_start),
                               static_cast<unsigned long>(GetCurrentProcessId()), Counter++);
    wide_temp = Wide_File_Path(temp.c_str());
    handle = CreateFileW(wide_temp.c_str(), GENERIC_WRITE, 0, NULL, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, NULL);
    // Only a name already taken is worth another counter value.
    if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS &&
        GetLastError() != ERROR_ALREADY_EXISTS) {
      break;
    }
  }
  if (handle == INVALID_HANDLE_VALUE) {
    return Fail(problem, "cannot write beside " + target);
  }
  // The order matters: Write_Through has closed the handle before the file is moved or deleted,
  // which its share mode of 0 would otherwise prevent.
  if (!Write_Through(handle, write) || !Move_Over(wide_temp, wide_target)) {
    const DWORD error = GetLastError();
    DeleteFileW(wide_temp.c_str());
    SetLastError(error);
    return Fail(problem, "cannot write " + target);
  }
  return true;
}

bool Process_Is_Running(unsigned long process)
{
  if (process == GetCurrentProcessId()) {
    return true;
  }
  HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(process));
  if (handle == NULL) {
    // Gone, or not ours to open: only a process that is gone cannot be asked.
    return GetLastError() == ERROR_ACCESS_DENIED;
  }
  // A process handle is signalled once the process ends, so a wait of 0 ms that times out means it
  // still runs.
  const bool running = WaitForSingleObject(handle, 0) == WAIT_TIMEOUT;
  CloseHandle(handle);
  return running;
}

EReadResult Open_Regular_File(const char* path, SReadHandle* handle, unsigned long long* size,
                              std::string* problem)
{
  // Sharing only reads keeps the file from being written or replaced meanwhile; a Move_Over onto
  // it has to try again until it is closed.
  HANDLE file = CreateFileW(Wide_File_Path(path).c_str(), GENERIC_READ, FILE_SHARE_READ, NULL,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    Fail(problem, std::string("cannot read ") + path);
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? READ_MISSING
                                                                          : READ_FAILED;
  }
  LARGE_INTEGER length;
  // Pipes and consoles are refused here without a problem text; Read_Bounded_File writes it for
  // READ_NOT_REGULAR.
  if (GetFileType(file) != FILE_TYPE_DISK || GetFileSizeEx(file, &length) == 0) {
    CloseHandle(file);
    return READ_NOT_REGULAR;
  }
  handle->Value = reinterpret_cast<intptr_t>(file);
  *size = static_cast<unsigned long long>(length.QuadPart);
  return READ_DONE;
}

long long Read_Some(SReadHandle handle, char* buffer, size_t size)
{
  DWORD got = 0;
  // One call asks for at most 1 MiB, which fits a DWORD; the loop in Read_Bounded_File fills a
  // larger buffer.
  const DWORD want = static_cast<DWORD>(std::min<size_t>(size, 1u << 20));
  if (!ReadFile(reinterpret_cast<HANDLE>(handle.Value), buffer, want, &got, NULL)) {
    return -1;
  }
  return got;
}

void Close_Regular_File(SReadHandle handle)
{
  CloseHandle(reinterpret_cast<HANDLE>(handle.Value));
}
