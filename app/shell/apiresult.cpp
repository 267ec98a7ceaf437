/*
 * Passes a result through unless it equals the caller's failure value; then it shows the error and
 * ends the process.
 */
#include <cstdio>
#include <cstdlib>

#include "qlassert.h"
#include "shell.h"

intptr_t Check_Api_Result(intptr_t result, intptr_t failure_value, const char* function_name)
{
  QL_ASSERT(function_name != NULL);
  if (result != failure_value)
    return result;
  // Read first, before another call can overwrite the thread's last error.
  const DWORD error = GetLastError();
  char text[500];
  std::snprintf(text, sizeof(text), "%s failed: Error %lu.", function_name,
                static_cast<unsigned long>(error));
  MessageBoxA(NULL, text, "Skyloom", MB_ICONSTOP | MB_OK);
  std::exit(1);
}
