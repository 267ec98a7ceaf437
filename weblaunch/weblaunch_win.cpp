// weblaunch: opens the product's home page when started with "-homepage".
// It has no window and always ends with exit code 0.

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstring>

#include "homepage.h"

namespace {

const char* const REGISTRY_KEY = "Software\\Quillon\\Skyloom";
const char* const INSTALLER_FILENAME_VALUE = "InstallerFilename";

}  // namespace

// Reads "InstallerFilename" into buffer, always terminated. A missing key or
// value, or one that does not fit with its terminator, leaves the buffer empty:
// a cut name would give a wrong affiliate number.
void Read_Installer_Filename(char* buffer, DWORD size)
{
  if (buffer == NULL || size == 0)
    return;
  buffer[0] = '\0';
  HKEY key = NULL;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, REGISTRY_KEY, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return;
  }
  DWORD length = size;
  const LONG result = RegQueryValueExA(key, INSTALLER_FILENAME_VALUE, NULL, NULL,
                                       reinterpret_cast<BYTE*>(buffer), &length);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) {
    buffer[0] = '\0';
  } else if (length < size) {
    buffer[length] = '\0';
  } else if (buffer[size - 1] != '\0') {
    buffer[0] = '\0';
  }
}

void Open_Home_Page(int32_t affiliate_number)
{
  char url[URL_SIZE];
  Format_Home_Page_Url(url, sizeof url, affiliate_number);
  // The shell may hand the address to a COM handler.
  const HRESULT com = CoInitializeEx(NULL, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  ShellExecuteA(NULL, NULL, url, NULL, NULL, SW_SHOWNORMAL);
  if (SUCCEEDED(com))
    CoUninitialize();
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR cmd_line, int)
{
  // Exact case only: "-HOMEPAGE" is not the switch.
  const bool home_page = cmd_line != NULL && strstr(cmd_line, "-homepage") != NULL;
  if (home_page) {
    char installer_filename[INSTALLER_FILENAME_SIZE];
    Read_Installer_Filename(installer_filename, sizeof installer_filename);
    Open_Home_Page(Parse_Affiliate_Number(installer_filename));
  }
  return 0;
}
