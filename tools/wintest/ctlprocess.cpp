// What a process holds, read from outside: memory, kernel handles and USER
// objects (GDI objects are counted by the sheet commands' "gdi"); and texts
// that only the wide functions give whole, printed as UTF-8.
#include "ctlprocess.h"

#include <windows.h>
#include <psapi.h>
#include <shlobj.h>
#include <winternl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The system's handle list (information class 16), as Wine also answers it.
const int SYSTEM_HANDLE_INFORMATION_CLASS = 16;

// One entry as the system lays it out. The returned buffer is cast to this type, so field order
// and sizes must stay as they are.
struct SHandleEntry {
  ULONG OwnerPid;
  BYTE ObjectType;
  BYTE Flags;
  USHORT Handle;
  PVOID Object;
  ACCESS_MASK Access;
};

// Entries is declared with one element, but Count of them follow one another in the buffer.
struct SHandleList {
  ULONG Count;
  SHandleEntry Entries[1];
};

// Wine answers the process's own count with 0; its handle list is complete.
long Kernel_Handles(HANDLE process, DWORD pid)
{
  DWORD reported = 0;
  if (GetProcessHandleCount(process, &reported) && reported > 0)
    return static_cast<long>(reported);
  // The fallback starts with 1 MiB, because the list covers the whole system and not just this
  // process.
  std::vector<unsigned char> buffer(1 << 20);
  for (int tries = 0; tries < 6; ++tries) {
    ULONG needed = 0;
    const NTSTATUS status = NtQuerySystemInformation(
        static_cast<SYSTEM_INFORMATION_CLASS>(SYSTEM_HANDLE_INFORMATION_CLASS), buffer.data(),
        static_cast<ULONG>(buffer.size()), &needed);
    if (status == 0) {
      const SHandleList* list = reinterpret_cast<const SHandleList*>(buffer.data());
      long count = 0;
      // Entries of all processes are mixed, so only those owned by pid count.
      for (ULONG i = 0; i < list->Count; ++i) {
        if (list->Entries[i].OwnerPid == pid)
          ++count;
      }
      return count;
    }
    // The list can grow between two calls, hence the spare 65536 bytes on top of the size asked
    // for. If no larger size was reported the buffer doubles, from 1 MiB up to 32 MiB on the sixth
    // try; after that the result is -1.
    buffer.resize(needed > buffer.size() ? needed + 65536 : buffer.size() * 2);
  }
  return -1;
}

// Carried through the enumeration callbacks as their LPARAM: the process looked for and the
// windows found so far.
struct SWindowCount {
  DWORD ProcessId;
  int Count;
};

// Tests each window's own process, since a child may belong to another process than its parent.
// TRUE keeps the enumeration going.
BOOL CALLBACK Count_Child(HWND hwnd, LPARAM data)
{
  SWindowCount* count = reinterpret_cast<SWindowCount*>(data);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == count->ProcessId)
    ++count->Count;
  return TRUE;
}

// Counts the window itself and then its descendants. EnumChildWindows already walks children of
// children, so Count_Child must not recurse or windows would be counted twice.
BOOL CALLBACK Count_Top_Level(HWND hwnd, LPARAM data)
{
  Count_Child(hwnd, data);
  EnumChildWindows(hwnd, Count_Child, data);
  return TRUE;
}

// Wine answers the USER count with 0; its windows are the USER objects that
// can be counted from outside there.
int User_Objects(HANDLE process, DWORD pid)
{
  const DWORD reported = GetGuiResources(process, GR_USEROBJECTS);
  if (reported > 0)
    return static_cast<int>(reported);
  SWindowCount count = {pid, 0};
  EnumWindows(Count_Top_Level, reinterpret_cast<LPARAM>(&count));
  return count.Count;
}

// Prints working set bytes, private bytes, kernel handles and USER objects on one line. The handle
// figure can be -1; only a failed open or memory query gives exit code 1.
int Print_Figures(DWORD pid)
{
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (process == nullptr)
    return 1;
  PROCESS_MEMORY_COUNTERS_EX memory;
  std::memset(&memory, 0, sizeof(memory));
  // cb tells the call that the extended structure is meant, the one that has PrivateUsage.
  memory.cb = sizeof(memory);
  const bool good = GetProcessMemoryInfo(
      process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
  const long handles = Kernel_Handles(process, pid);
  const int user_objects = User_Objects(process, pid);
  CloseHandle(process);
  if (!good)
    return 1;
  std::printf("%llu %llu %ld %d\n", static_cast<unsigned long long>(memory.WorkingSetSize),
              static_cast<unsigned long long>(memory.PrivateUsage), handles, user_objects);
  return 0;
}

int Print_Utf8(const wchar_t* text)
{
  char utf8[8192];
  // Length -1 converts the terminator too, which the strlen below relies on. Text that needs more
  // than 8192 bytes with its terminator fails.
  if (WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof(utf8), NULL, NULL) <= 0)
    return 1;
  // Raw bytes: the console's code page must not touch them.
  std::fwrite(utf8, 1, std::strlen(utf8), stdout);
  std::fputc('\n', stdout);
  return 0;
}

// Arguments arrive in the ANSI code page. Text that cannot be converted, or does not fit 4096
// characters with its terminator, becomes an empty string.
std::wstring Widen(const char* text)
{
  wchar_t wide[4096];
  if (MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 4096) <= 0)
    return std::wstring();
  return wide;
}

int Print_Registry_Text(const char* key, const char* name)
{
  wchar_t data[4096];
  // The size is in bytes, not characters. RegGetValueW makes sure the text is terminated, and
  // RRF_NOEXPAND leaves references such as %TEMP% as stored.
  DWORD size = sizeof(data);
  if (RegGetValueW(HKEY_CURRENT_USER, Widen(key).c_str(), Widen(name).c_str(),
                   RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, NULL, data,
                   &size) != ERROR_SUCCESS) {
    return 1;
  }
  return Print_Utf8(data);
}

int Print_Wallpaper()
{
  // One element more than the call is told of, so the last one stays zero.
  wchar_t path[MAX_PATH + 1] = L"";
  if (!SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, path, 0))
    return 1;
  return Print_Utf8(path);
}

int Print_Local_App_Data()
{
  wchar_t path[MAX_PATH];
  if (FAILED(SHGetFolderPathW(NULL, CSIDL_LOCAL_APPDATA, NULL, SHGFP_TYPE_CURRENT, path)))
    return 1;
  return Print_Utf8(path);
}

int Print_Environment(const char* name)
{
  wchar_t value[4096];
  const DWORD length = GetEnvironmentVariableW(Widen(name).c_str(), value, 4096);
  // On success the length leaves out the terminator; for a buffer too small it is the size needed,
  // so 4096 or more means the value did not fit. An unset or empty variable gives 0 and also ends
  // in exit code 1.
  if (length == 0 || length >= 4096)
    return 1;
  return Print_Utf8(value);
}

}  // namespace

int Run_Figures(int, char** args)
{
  return Print_Figures(static_cast<DWORD>(std::strtoul(args[0], nullptr, 10)));
}

int Run_Registry_Text(int, char** args)
{
  return Print_Registry_Text(args[0], args[1]);
}

int Run_Wallpaper(int, char**)
{
  return Print_Wallpaper();
}

int Run_Local_App_Data(int, char**)
{
  return Print_Local_App_Data();
}

int Run_Environment(int, char** args)
{
  return Print_Environment(args[0]);
}
