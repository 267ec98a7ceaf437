/*
 * Passes a good result through, or reports the failed call with its error code and ends the
 * process. The report's destination is state shared by all callers, so it has to be set before the
 * first check that may fail.
 */
#include "apiresult.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "qlassert.h"

namespace {

EApiFailureReport Report = API_REPORT_TO_STDERR;

}  // namespace

void Set_Api_Failure_Report(EApiFailureReport report)
{
  Report = report;
}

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
  if (Report == API_REPORT_IN_MESSAGE_BOX) {
    MessageBoxA(NULL, text, "Skyloom", MB_ICONSTOP | MB_OK);
  } else {
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
  }
  std::exit(1);
}
