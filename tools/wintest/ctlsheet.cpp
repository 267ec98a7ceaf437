// ctl commands for the configuration sheet: tab titles, combo box lists,
// the current page and a process's count of GDI objects.

#include "ctlsheet.h"

#include <windows.h>
#include <commctrl.h>
#include <winternl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ctlargs.h"

namespace {

// Wine keeps the GDI handle table of a process behind PEB.GdiSharedHandleTable:
// 0x10000 entries of 24 bytes, the object type in byte 14 (0 for a free slot).
const size_t PEB_GDI_TABLE_OFFSET = sizeof(void*) == 8 ? 0xF8 : 0x94;
const size_t GDI_ENTRY_SIZE = 24;
const size_t GDI_ENTRY_TYPE = 14;
const size_t GDI_HANDLE_COUNT = 0x10000;

// Tab texts live in the other process: the item and its text buffer are placed
// there. With CTL_TEXT=utf8 they are read wide.
int Print_Tabs(HWND sheet)
{
  HWND tab = reinterpret_cast<HWND>(Send_Or_Zero(sheet, PSM_GETTABCONTROL, 0, 0));
  if (tab == nullptr)
    return 1;
  DWORD pid = 0;
  GetWindowThreadProcessId(tab, &pid);
  HANDLE process =
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
  if (process == nullptr)
    return 1;
  const SIZE_T text_size = 1000;
  const bool utf8 = Texts_In_Utf8();
  const SIZE_T item_size = utf8 ? sizeof(TCITEMW) : sizeof(TCITEMA);
  char* remote = static_cast<char*>(
      VirtualAllocEx(process, nullptr, item_size + 2 * text_size, MEM_COMMIT, PAGE_READWRITE));
  int status = remote != nullptr ? 0 : 1;
  const int count = static_cast<int>(Send_Or_Zero(tab, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; status == 0 && i < count; i++) {
    // The same item in either form: only the text pointer's type differs.
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = remote + item_size;
    item.cchTextMax = static_cast<int>(text_size);
    wchar_t wide[1000] = L"";
    char text[3000] = "";
    SIZE_T done = 0;
    if (!WriteProcessMemory(process, remote, &item, item_size, &done) ||
        !Send_Or_Zero(tab, utf8 ? TCM_GETITEMW : TCM_GETITEMA, static_cast<WPARAM>(i),
                      reinterpret_cast<LPARAM>(remote)) ||
        !ReadProcessMemory(process, remote + item_size, utf8 ? static_cast<void*>(wide) : text,
                           utf8 ? sizeof(wide) - sizeof(wchar_t) : 999, &done)) {
      status = 1;
      break;
    }
    if (utf8)
      Utf8_Of(wide, text, sizeof(text));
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
  const int count = static_cast<int>(Send_Or_Zero(box, CB_GETCOUNT, 0, 0));
  // Without a selection this is -1, which equals no index, so no line gets the star.
  const int selected = static_cast<int>(Send_Or_Zero(box, CB_GETCURSEL, 0, 0));
  for (int i = 0; i < count; i++) {
    wchar_t text[1000] = L"";
    // CB_GETLBTEXT takes no buffer size, so the length is checked first: 999 characters and the
    // terminator just fit.
    if (Send_Or_Zero(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) >= 1000)
      return 1;
    DWORD_PTR result = 0;
    // Sent directly because Send_Or_Zero uses the ANSI call, and this text must arrive as UTF-16.
    SendMessageTimeoutW(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, SEND_TIMEOUT_MS, &result);
    // A UTF-16 unit takes at most 3 bytes in UTF-8, so 999 units need up to 2997 bytes plus the
    // terminator.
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
  // The byte held back stays zero and ends a text that was stored without its terminator.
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

// Follows two pointers in the other process, from its PEB to the handle table, then copies the
// table here and counts the slots in use.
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
    // 0x10000 entries of 24 bytes make 1572864 bytes. A partial copy is rejected, as it would give
    // too low a count.
    const size_t size = GDI_HANDLE_COUNT * GDI_ENTRY_SIZE;
    unsigned char* copy = static_cast<unsigned char*>(std::malloc(size));
    if (copy != nullptr && ReadProcessMemory(process, table, copy, size, &done) && done == size) {
      int count = 0;
      for (size_t i = 0; i < GDI_HANDLE_COUNT; i++) {
        // The type byte of entry 2, for example, is at 2 * 24 + 14 = 62.
        if (copy[i * GDI_ENTRY_SIZE + GDI_ENTRY_TYPE] != 0)
          count++;
      }
      std::printf("%d\n", count);
      status = 0;
    }
    // Also reached when malloc failed; free accepts a null pointer.
    std::free(copy);
  }
  CloseHandle(process);
  return status;
}

// Id 0 stands for the dialog itself. The edges are printed in screen coordinates as left, top,
// right, bottom.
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
    // Posting returns at once, which leaves this loop free to watch for the sheet.
    if (!PostMessageA(main_window, WM_COMMAND, static_cast<WPARAM>(command_id), 0))
      return 1;
    HWND sheet = nullptr;
    for (int waited = 0; sheet == nullptr; waited += 20) {
      // Gives up after 501 sleeps of 20 ms, about ten seconds.
      if (waited > 10000)
        return 1;
      Sleep(20);
      // "#32770" is the window class of dialogs, so the caption has to single out the sheet. One
      // that is not visible yet counts as not found.
      sheet = FindWindowA("#32770", caption);
      if (sheet != nullptr && !IsWindowVisible(sheet))
        sheet = nullptr;
    }
    // A property sheet creates a page when it is first shown, so each index from 0 to 2 is
    // selected in turn.
    for (int page = 0; page < 3; page++)
      Send_Or_Zero(sheet, PSM_SETCURSEL, static_cast<WPARAM>(page), 0);
    PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
    // The old sheet must be gone before the next round, or FindWindowA could pick it up again.
    for (int waited = 0; IsWindow(sheet); waited += 20) {
      if (waited > 10000)
        return 1;
      Sleep(20);
    }
  }
  return 0;
}

}  // namespace

int Run_Tabs(int, char** args)
{
  return Print_Tabs(Parse_Hwnd(args[0]));
}

int Run_Current_Page(int, char** args)
{
  HWND page =
      reinterpret_cast<HWND>(Send_Or_Zero(Parse_Hwnd(args[0]), PSM_GETCURRENTPAGEHWND, 0, 0));
  // Null stands for a missing answer as well, since Send_Or_Zero gives 0 then.
  if (page == nullptr)
    return 1;
  Print_Hwnd(page);
  std::putchar('\n');
  return 0;
}

int Run_Combo(int, char** args)
{
  return Print_Combo(Parse_Hwnd(args[0]), static_cast<int>(Parse_Number(args[1])));
}

int Run_Rect(int, char** args)
{
  return Print_Rect(Parse_Hwnd(args[0]), static_cast<int>(Parse_Number(args[1])));
}

int Run_Gdi_Count(int, char** args)
{
  return Print_Gdi_Count(static_cast<DWORD>(Parse_Number(args[0])));
}

int Run_Registry_Get(int, char** args)
{
  return Print_Registry_Value(args[0], args[1]);
}

// Arguments in order: main window handle in hex, sheet caption, number of cycles, command id.
int Run_Sheet_Cycles(int, char** args)
{
  return Sheet_Cycles(Parse_Hwnd(args[0]), args[1], static_cast<int>(Parse_Number(args[2])),
                      static_cast<int>(Parse_Number(args[3])));
}
