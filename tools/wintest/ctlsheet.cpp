// ctl commands for the configuration sheet: tab titles, combo box lists,
// the current page and a process's count of GDI objects.

#include "ctlsheet.h"

#include <windows.h>
#include <commctrl.h>
#include <winternl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const UINT TIMEOUT_MS = 3000;
// Wine keeps the GDI handle table of a process behind PEB.GdiSharedHandleTable:
// 0x10000 entries of 24 bytes, the object type in byte 14 (0 for a free slot).
const size_t PEB_GDI_TABLE_OFFSET = sizeof(void*) == 8 ? 0xF8 : 0x94;
const size_t GDI_ENTRY_SIZE = 24;
const size_t GDI_ENTRY_TYPE = 14;
const size_t GDI_HANDLE_COUNT = 0x10000;

HWND Parse_Hwnd(const char* text)
{
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoull(text, nullptr, 16)));
}

LRESULT Send(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
  DWORD_PTR result = 0;
  SendMessageTimeoutA(hwnd, message, wparam, lparam, SMTO_ABORTIFHUNG, TIMEOUT_MS, &result);
  return static_cast<LRESULT>(result);
}

// Tab texts live in the other process: the item and its text buffer are placed there.
int Print_Tabs(HWND sheet)
{
  HWND tab = reinterpret_cast<HWND>(Send(sheet, PSM_GETTABCONTROL, 0, 0));
  if (tab == nullptr)
    return 1;
  DWORD pid = 0;
  GetWindowThreadProcessId(tab, &pid);
  HANDLE process =
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (process == nullptr)
    return 1;
  const SIZE_T text_size = 1000;
  char* remote = static_cast<char*>(
      VirtualAllocEx(process, nullptr, sizeof(TCITEMA) + text_size, MEM_COMMIT, PAGE_READWRITE));
  int status = remote != nullptr ? 0 : 1;
  const int count = static_cast<int>(Send(tab, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; status == 0 && i < count; i++) {
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = remote + sizeof(TCITEMA);
    item.cchTextMax = static_cast<int>(text_size);
    char text[1000] = "";
    SIZE_T done = 0;
    if (!WriteProcessMemory(process, remote, &item, sizeof(item), &done) ||
        !Send(tab, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(remote)) ||
        !ReadProcessMemory(process, remote + sizeof(TCITEMA), text, sizeof(text) - 1, &done)) {
      status = 1;
      break;
    }
    std::printf("%s\n", text);
  }
  if (remote != nullptr)
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return status;
}

// Prints the list of a combo box, one entry a line, the selected one marked with "*".
// Wine hands list texts to another process in UTF-16 only, so they are read as such.
int Print_Combo(HWND dialog, int id)
{
  HWND box = GetDlgItem(dialog, id);
  if (box == nullptr)
    return 1;
  const int count = static_cast<int>(Send(box, CB_GETCOUNT, 0, 0));
  const int selected = static_cast<int>(Send(box, CB_GETCURSEL, 0, 0));
  for (int i = 0; i < count; i++) {
    wchar_t text[1000] = L"";
    if (Send(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) >= 1000)
      return 1;
    DWORD_PTR result = 0;
    SendMessageTimeoutW(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, TIMEOUT_MS, &result);
    char narrow[3000] = "";
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow, sizeof(narrow), nullptr, nullptr);
    std::printf("%s%s\n", i == selected ? "*" : "", narrow);
  }
  return 0;
}

// A value under HKEY_CURRENT_USER: DWORDs as 0x-hex, texts as they are.
int Print_Registry_Value(const char* key, const char* name)
{
  HKEY hkey = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE, &hkey) != ERROR_SUCCESS)
    return 1;
  DWORD type = 0;
  unsigned char data[2000] = {};
  DWORD size = sizeof(data) - 1;
  const LONG status = RegQueryValueExA(hkey, name, nullptr, &type, data, &size);
  RegCloseKey(hkey);
  if (status != ERROR_SUCCESS)
    return 1;
  if (type == REG_DWORD && size == 4) {
    DWORD value = 0;
    std::memcpy(&value, data, 4);
    std::printf("0x%lx\n", static_cast<unsigned long>(value));
  } else {
    std::printf("%s\n", reinterpret_cast<char*>(data));
  }
  return 0;
}

int Print_Gdi_Count(DWORD pid)
{
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
  if (process == nullptr)
    return 1;
  int status = 1;
  PROCESS_BASIC_INFORMATION info = {};
  ULONG length = 0;
  unsigned char* table = nullptr;
  SIZE_T done = 0;
  if (NtQueryInformationProcess(process, ProcessBasicInformation, &info, sizeof(info), &length) ==
          0 &&
      ReadProcessMemory(process,
                        reinterpret_cast<char*>(info.PebBaseAddress) + PEB_GDI_TABLE_OFFSET, &table,
                        sizeof(table), &done) &&
      table != nullptr) {
    const size_t size = GDI_HANDLE_COUNT * GDI_ENTRY_SIZE;
    unsigned char* copy = static_cast<unsigned char*>(std::malloc(size));
    if (copy != nullptr && ReadProcessMemory(process, table, copy, size, &done) && done == size) {
      int count = 0;
      for (size_t i = 0; i < GDI_HANDLE_COUNT; i++) {
        if (copy[i * GDI_ENTRY_SIZE + GDI_ENTRY_TYPE] != 0)
          count++;
      }
      std::printf("%d\n", count);
      status = 0;
    }
    std::free(copy);
  }
  CloseHandle(process);
  return status;
}

int Print_Rect(HWND dialog, int id)
{
  HWND item = id == 0 ? dialog : GetDlgItem(dialog, id);
  RECT rc = {};
  if (item == nullptr || !GetWindowRect(item, &rc))
    return 1;
  std::printf("%ld %ld %ld %ld\n", rc.left, rc.top, rc.right, rc.bottom);
  return 0;
}

// Opens the sheet through the main window N times, shows every page and closes it with OK.
int Sheet_Cycles(HWND main_window, const char* caption, int cycles, int command_id)
{
  for (int i = 0; i < cycles; i++) {
    if (!PostMessageA(main_window, WM_COMMAND, static_cast<WPARAM>(command_id), 0))
      return 1;
    HWND sheet = nullptr;
    for (int waited = 0; sheet == nullptr; waited += 20) {
      if (waited > 10000)
        return 1;
      Sleep(20);
      sheet = FindWindowA("#32770", caption);
      if (sheet != nullptr && !IsWindowVisible(sheet))
        sheet = nullptr;
    }
    for (int page = 0; page < 3; page++)
      Send(sheet, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    for (int waited = 0; IsWindow(sheet); waited += 20) {
      if (waited > 10000)
        return 1;
      Sleep(20);
    }
  }
  return 0;
}

}  // namespace

const char* const SHEET_USAGE =
    "  tabs SHEET                      tab titles of a property sheet, one a line\n"
    "  curpage SHEET                   hwnd of the sheet's current page\n"
    "  combo HWND ID                   entries of a combo box, the selected one with '*'\n"
    "  rect HWND ID                    screen rectangle of a control (ID 0: the window)\n"
    "  gdi PID                         number of GDI objects the process holds\n"
    "  regget KEY NAME                 a value under HKEY_CURRENT_USER\n"
    "  cycles MAIN CAPTION N CMD       N times: WM_COMMAND CMD to MAIN, show each page, OK\n";

int Sheet_Command(const char* command, int n, char** args)
{
  if (std::strcmp(command, "tabs") == 0 && n == 1)
    return Print_Tabs(Parse_Hwnd(args[0]));
  if (std::strcmp(command, "curpage") == 0 && n == 1) {
    HWND page = reinterpret_cast<HWND>(Send(Parse_Hwnd(args[0]), PSM_GETCURRENTPAGEHWND, 0, 0));
    if (page == nullptr)
      return 1;
    std::printf("%llx\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(page)));
    return 0;
  }
  if (std::strcmp(command, "combo") == 0 && n == 2) {
    return Print_Combo(Parse_Hwnd(args[0]), std::atoi(args[1]));
  }
  if (std::strcmp(command, "rect") == 0 && n == 2)
    return Print_Rect(Parse_Hwnd(args[0]), std::atoi(args[1]));
  if (std::strcmp(command, "gdi") == 0 && n == 1) {
    return Print_Gdi_Count(static_cast<DWORD>(std::strtoul(args[0], nullptr, 10)));
  }
  if (std::strcmp(command, "regget") == 0 && n == 2)
    return Print_Registry_Value(args[0], args[1]);
  if (std::strcmp(command, "cycles") == 0 && n == 4) {
    return Sheet_Cycles(Parse_Hwnd(args[0]), args[1], std::atoi(args[2]), std::atoi(args[3]));
  }
  return -1;
}
