#ifndef WHOLEFILE_H
#define WHOLEFILE_H

// Files written whole or not at all, and files read within a limit. Every file
// the programs write goes through Write_Whole_File; every file that comes from
// outside (settings, language files, History pictures, desktop state) through
// Read_Bounded_File. Paths are UTF-8.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

// Writes path whole: write() fills a temporary file of a name no other process
// or call uses (made with exclusive creation beside path, never through a
// link), which is flushed to the disk and then moved over path. An existing
// path that is a FIFO or a character device is written in place instead (a
// FIFO only while a reader holds it open); a folder, socket or block device is
// refused. On false path is as it was, no temporary file remains, problem
// (when given) says why and errno holds the cause.
bool Write_Whole_File(const char* path, const std::function<bool(std::FILE*)>& write,
                      std::string* problem = NULL);

bool Write_Whole_File(const char* path, const void* bytes, size_t size,
                      std::string* problem = NULL);

// The temporary file name for target's name, unique to this process and call:
// "a.png" gets "a.png.<process>-<counter>.tmp".
std::string Temporary_File_Name(const std::string& target, unsigned long process,
                                unsigned long counter);

// Reads a temporary file name back: true for one of Temporary_File_Name (and
// for the "a.png.tmp" of older versions, with process 0), giving the target's
// name and the writing process. Names only, no folders.
bool Parse_Temporary_File_Name(const std::string& name, std::string* target,
                               unsigned long* process);

// True when the temporary file name belongs to a write that may still be
// running: its process is alive. Used before removing what killed writes left.
bool Temporary_File_In_Use(const std::string& name);

// Size limits of what is read from outside, per kind.
const size_t MAX_SETTINGS_FILE_BYTES = 1024 * 1024;
const size_t MAX_LANGUAGE_FILE_BYTES = 1024 * 1024;
const size_t MAX_SHOWN_FILE_BYTES = 4096;
const size_t MAX_USER_DIRS_FILE_BYTES = 64 * 1024;
// A History picture of the largest render: 64 Mi pixels, deflated.
const size_t MAX_PICTURE_FILE_BYTES = 256u * 1024u * 1024u;

enum EReadResult {
  READ_DONE,
  READ_MISSING,      // no such file
  READ_NOT_REGULAR,  // a folder, FIFO, device or socket: never waited for
  READ_TOO_LARGE,    // larger than the limit
  READ_FAILED,       // no permission, an I/O error
};

// Reads a whole regular file of at most limit bytes into bytes. Opening never
// blocks (a FIFO is refused, not waited for), and no more than limit + 1
// bytes are ever read, whatever the file claims. problem says why on failure.
EReadResult Read_Bounded_File(const char* path, size_t limit, std::string* bytes,
                              std::string* problem = NULL);

// The platform's part of Read_Bounded_File: a file opened for reading without
// waiting, READ_NOT_REGULAR for anything but a regular file, with its size.
struct SReadHandle {
  intptr_t Value = -1;
};
EReadResult Open_Regular_File(const char* path, SReadHandle* handle, unsigned long long* size,
                              std::string* problem);
// Bytes read into buffer, 0 at the end, -1 on an error.
long long Read_Some(SReadHandle handle, char* buffer, size_t size);
void Close_Regular_File(SReadHandle handle);

// The platform's part of Temporary_File_In_Use.
bool Process_Is_Running(unsigned long process);

#endif
