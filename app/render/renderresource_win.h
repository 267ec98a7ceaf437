#ifndef RENDERRESOURCE_WIN_H
#define RENDERRESOURCE_WIN_H

#include <windows.h>

#include <cstdint>
#include <new>

#include "apiresult.h"

// The result of a Windows call that makes a render's bitmap or context. A
// failure for want of memory abandons the change (std::bad_alloc); any other
// failure still ends the program through Check_Api_Result.
inline intptr_t Check_Render_Resource(intptr_t result, const char* function_name)
{
  if (result == 0) {
    const DWORD error = GetLastError();
    if (error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY ||
        error == ERROR_NO_SYSTEM_RESOURCES || error == ERROR_COMMITMENT_LIMIT) {
      throw std::bad_alloc();
    }
  }
  return Check_Api_Result(result, 0, function_name);
}

#endif
