#include "opendocument.h"

#include <windows.h>
#include <shellapi.h>

#include "qlassert.h"
#include "widetext.h"

void Open_Document(const char* url)
{
  QL_ASSERT(url != NULL);
  // A path (UTF-8) or an address; the shell gets it as wide text.
  ShellExecuteW(GetDesktopWindow(), L"open", Wide_From_Utf8(url).c_str(), NULL, NULL,
                SW_SHOWNORMAL);
}
