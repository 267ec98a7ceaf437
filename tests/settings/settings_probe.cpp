// Links the settings catalogue and ends: its static initialisation is exactly
// what a start of the program does to the registry before its entry runs.
// With "increment-then-abort" it changes a value and dies without exit handlers.

#include <cstdlib>
#include <cstring>

#include "settings.h"

int main(int argc, char** argv)
{
  if (argc > 1 && std::strcmp(argv[1], "increment-then-abort") == 0) {
    UCA.Increment();
    std::abort();
  }
  return 0;
}
