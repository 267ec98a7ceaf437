#ifndef APIRESULT_H
#define APIRESULT_H

#include <cstdint>

// Returns result when it differs from failure_value; otherwise reports
// "<function_name> failed: Error <last error>." and ends the process with exit code 1.
intptr_t Check_Api_Result(intptr_t result, intptr_t failure_value, const char* function_name);

// Where the report goes. Console programs and tests keep the default, a line on
// stderr; the GUI program chooses a message box at start, since it has no console.
enum EApiFailureReport { API_REPORT_TO_STDERR, API_REPORT_IN_MESSAGE_BOX };
void Set_Api_Failure_Report(EApiFailureReport report);

#endif
