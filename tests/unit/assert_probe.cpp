// A Windows GUI program whose assertion fails: the test checks from outside
// that it ends with exit code 1, that exit handlers and global destructors
// still run, and that the report names the condition, file and line.
// The command line is the path of the marker file the handlers write.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "qlassert.h"

namespace {

char MarkerPath[MAX_PATH] = "";

void Append_To_Marker(const char* line)
{
  if (MarkerPath[0] == '\0') {
    return;
  }
  if (FILE* file = std::fopen(MarkerPath, "a")) {
    std::fputs(line, file);
    std::fclose(file);
  }
}

struct CGlobalWitness {
  ~CGlobalWitness() { Append_To_Marker("global destructor ran\n"); }
};

CGlobalWitness GlobalWitness;

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command_line, int)
{
  std::snprintf(MarkerPath, sizeof(MarkerPath), "%s", command_line);
  std::atexit([] { Append_To_Marker("exit handler ran\n"); });
  const int probe_frames = 0;
  QL_ASSERT(probe_frames > 0);
  return 0;
}
