/*
 * Hands the address to the shell's "open" verb and reports nothing back.
 */
#include "opendocument.h"

#include <windows.h>
#include <shellapi.h>

#include "qlassert.h"

void Open_Document(const char* url)
{
  QL_ASSERT(url != NULL);
  ShellExecuteA(GetDesktopWindow(), "open", url, NULL, NULL, SW_SHOWNORMAL);
}
