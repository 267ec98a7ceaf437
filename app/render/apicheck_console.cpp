// Check_Api_Result for console programs (the command-line renderer, test
// programs): the report goes to stderr instead of a message box, which nobody
// could dismiss there. skyloom.exe links the shell's own.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "shell.h"

intptr_t Check_Api_Result(intptr_t result, intptr_t failure_value, const char* function_name)
{
  if (result != failure_value) {
    return result;
  }
  const unsigned int error = static_cast<unsigned int>(GetLastError());
  std::fprintf(stderr, "%s failed: Error %u.\n", function_name != NULL ? function_name : "?",
               error);
  std::fflush(stderr);
  std::exit(1);
}
