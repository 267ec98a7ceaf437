#ifndef RUNTOOL_H
#define RUNTOOL_H

#include <string>
#include <vector>

// Runs a program with an argument vector (never through a shell), waits at
// most timeout_ms for it and returns its exit status, or -1 when it could not
// run or did not end in time (it is then killed). output, when given, receives
// its standard output (at most 1 MiB); quiet sends its standard error to
// /dev/null, for a probe whose failure the caller tells in its own words.
int Run_Tool(const std::vector<std::string>& argv, std::string* output, int timeout_ms,
             bool quiet = false);

// The full path of a program on PATH, or empty.
std::string Find_On_Path(const std::string& name);

#endif
