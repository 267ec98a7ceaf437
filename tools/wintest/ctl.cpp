// ctl: drives Win32 programs from outside, for the integration tests under Wine.
// Finds windows, sends and posts messages, reads dialog texts and dismisses
// message boxes. Window handles are printed and parsed as plain hex.
// Exit codes: 0 success, 1 not found or timed out, 2 usage error.

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ctlprocess.h"
#include "ctlsheet.h"

namespace {

const DWORD POLL_MS = 100;
const UINT SEND_TIMEOUT_MS = 3000;

// "-" stands for "any".
const char* Any_Or(const char* text)
{
  return std::strcmp(text, "-") == 0 ? nullptr : text;
}

HWND Parse_Hwnd(const char* text)
{
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoull(text, nullptr, 16)));
}

// Numbers may be decimal or 0x-prefixed hex (never octal).
long long Parse_Number(const char* text)
{
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return static_cast<long long>(std::strtoull(text + 2, nullptr, 16));
  }
  return std::strtoll(text, nullptr, 10);
}

void Print_Hwnd(HWND hwnd)
{
  std::printf("%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(hwnd)));
}

DWORD Window_Pid(HWND hwnd)
{
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  return pid;
}

void Print_Window_Line(HWND hwnd)
{
  char class_name[256] = "";
  char title[1000] = "";
  GetClassNameA(hwnd, class_name, sizeof(class_name));
  GetWindowTextA(hwnd, title, sizeof(title));
  RECT rc = {};
  GetWindowRect(hwnd, &rc);
  Print_Hwnd(hwnd);
  std::printf("\t%lu\t%d\t%s\t%s\t%ld,%ld,%ld,%ld\n", static_cast<unsigned long>(Window_Pid(hwnd)),
              IsWindowVisible(hwnd) ? 1 : 0, class_name, title, rc.left, rc.top, rc.right,
              rc.bottom);
}

struct SListFilter {
  DWORD Pid;
  const char* ClassName;
  bool VisibleOnly;
};

BOOL CALLBACK List_Proc(HWND hwnd, LPARAM lparam)
{
  const SListFilter* filter = reinterpret_cast<const SListFilter*>(lparam);
  if (filter->Pid != 0 && Window_Pid(hwnd) != filter->Pid)
    return TRUE;
  if (filter->VisibleOnly && !IsWindowVisible(hwnd))
    return TRUE;
  if (filter->ClassName != nullptr) {
    char class_name[256] = "";
    GetClassNameA(hwnd, class_name, sizeof(class_name));
    if (std::strcmp(class_name, filter->ClassName) != 0)
      return TRUE;
  }
  Print_Window_Line(hwnd);
  return TRUE;
}

// The text of a message box: its static control has the id 0xFFFF.
void Box_Text(HWND box, char* text, int size)
{
  text[0] = '\0';
  HWND label = GetDlgItem(box, 0xFFFF);
  if (label != nullptr)
    GetWindowTextA(label, text, size);
}

// Finds a visible dialog-class top-level window, optionally with a caption or owned by a process.
struct SBoxSearch {
  const char* Caption;
  DWORD Pid;
  HWND Found;
};

BOOL CALLBACK Box_Proc(HWND hwnd, LPARAM lparam)
{
  SBoxSearch* search = reinterpret_cast<SBoxSearch*>(lparam);
  char class_name[64] = "";
  GetClassNameA(hwnd, class_name, sizeof(class_name));
  if (std::strcmp(class_name, "#32770") != 0 || !IsWindowVisible(hwnd))
    return TRUE;
  if (search->Pid != 0 && Window_Pid(hwnd) != search->Pid)
    return TRUE;
  if (search->Caption != nullptr) {
    char title[1000] = "";
    GetWindowTextA(hwnd, title, sizeof(title));
    if (std::strcmp(title, search->Caption) != 0)
      return TRUE;
  }
  search->Found = hwnd;
  return FALSE;
}

HWND Find_Box(const char* caption, DWORD pid)
{
  SBoxSearch search = {caption, pid, nullptr};
  EnumWindows(Box_Proc, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

HWND Find_Top(const char* class_name, const char* title, bool visible_only)
{
  HWND hwnd = nullptr;
  while ((hwnd = FindWindowExA(nullptr, hwnd, class_name, title)) != nullptr) {
    if (!visible_only || IsWindowVisible(hwnd))
      return hwnd;
  }
  return nullptr;
}

// Prints "caption<TAB>text" with the line feeds of the text written as \n.
void Print_Box(HWND box)
{
  char title[1000] = "";
  char text[4000] = "";
  GetWindowTextA(box, title, sizeof(title));
  Box_Text(box, text, sizeof(text));
  std::printf("%s\t", title);
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\n') {
      std::fputs("\\n", stdout);
    } else if (*p != '\r') {
      std::putchar(*p);
    }
  }
  std::putchar('\n');
}

BOOL CALLBACK Child_Proc(HWND hwnd, LPARAM)
{
  char class_name[256] = "";
  char text[1000] = "";
  GetClassNameA(hwnd, class_name, sizeof(class_name));
  GetWindowTextA(hwnd, text, sizeof(text));
  Print_Hwnd(hwnd);
  std::printf("\t%d\t%d\t%s\t%s\n", GetDlgCtrlID(hwnd), IsWindowVisible(hwnd) ? 1 : 0, class_name,
              text);
  return TRUE;
}

int Usage()
{
  std::fputs(
      "usage: ctl COMMAND ...\n"
      "  list [PID]                      top-level windows: hwnd pid visible class title rect\n"
      "  find CLASS|- TITLE|-            hwnd of a top-level window\n"
      "  wait CLASS|- TITLE|- [MS] [vis] wait for a (visible) top-level window, print its hwnd\n"
      "  gone HWND [MS]                  wait until a window no longer exists\n"
      "  post HWND MSG W L               PostMessage\n"
      "  send HWND MSG W L               SendMessageTimeout, prints the result\n"
      "  menu                            visible popup menus (#32768)\n"
      "  waitmenu [MS]                   wait for a visible popup menu, print its hwnd\n"
      "  key HWND VK                     posts WM_KEYDOWN and WM_KEYUP\n"
      "  children HWND                   child windows: hwnd id visible class text\n"
      "  text HWND ID                    text of a dialog control\n"
      "  item HWND ID                    hwnd of a dialog control\n"
      "  click HWND ID                   BM_CLICK on a dialog control\n"
      "  page SHEET INDEX                switch a property sheet's page\n"
      "  boxes [PID]                     visible dialog boxes: caption and text\n"
      "  dismiss CAPTION|- BUTTON [MS] [PID]  wait for a dialog box, print caption and text,\n"
      "                                  press BUTTON (1 OK, 2 Cancel, 6 Yes, 7 No)\n"
      "  cursor X Y                      move the mouse cursor\n"
      "  screen                          screen size and bits per pixel\n"
      "  batch                           commands from stdin, arguments tab-separated,\n"
      "                                  each answered with its output and \"<<rc N>>\"\n",
      stderr);
  std::fputs(SHEET_USAGE, stderr);
  std::fputs(PROCESS_USAGE, stderr);
  return 2;
}

int Wait_Window(const char* class_name, const char* title, DWORD timeout_ms, bool visible_only)
{
  const DWORD start = GetTickCount();
  for (;;) {
    HWND hwnd = Find_Top(class_name, title, visible_only);
    if (hwnd != nullptr) {
      Print_Hwnd(hwnd);
      std::putchar('\n');
      return 0;
    }
    if (GetTickCount() - start >= timeout_ms)
      return 1;
    Sleep(POLL_MS);
  }
}

int Dismiss(const char* caption, int button, DWORD timeout_ms, DWORD pid)
{
  const DWORD start = GetTickCount();
  for (;;) {
    HWND box = Find_Box(caption, pid);
    if (box != nullptr) {
      // Let the box finish creating its controls before reading them.
      Sleep(POLL_MS);
      Print_Box(box);
      std::fflush(stdout);
      PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
      return 0;
    }
    if (GetTickCount() - start >= timeout_ms)
      return 1;
    Sleep(POLL_MS);
  }
}

}  // namespace

int Run_Command(int argc, char** argv)
{
  if (argc < 2)
    return Usage();
  const char* command = argv[1];
  const int n = argc - 2;
  char** args = argv + 2;

  if (std::strcmp(command, "list") == 0) {
    SListFilter filter = {n >= 1 ? static_cast<DWORD>(Parse_Number(args[0])) : 0, nullptr, false};
    EnumWindows(List_Proc, reinterpret_cast<LPARAM>(&filter));
    return 0;
  }
  if (std::strcmp(command, "find") == 0 && n == 2) {
    HWND hwnd = Find_Top(Any_Or(args[0]), Any_Or(args[1]), false);
    if (hwnd == nullptr)
      return 1;
    Print_Hwnd(hwnd);
    std::putchar('\n');
    return 0;
  }
  if (std::strcmp(command, "wait") == 0 && n >= 2) {
    const DWORD timeout = n >= 3 ? static_cast<DWORD>(Parse_Number(args[2])) : 10000;
    const bool visible = n >= 4 && std::strcmp(args[3], "vis") == 0;
    return Wait_Window(Any_Or(args[0]), Any_Or(args[1]), timeout, visible);
  }
  if (std::strcmp(command, "gone") == 0 && n >= 1) {
    HWND hwnd = Parse_Hwnd(args[0]);
    const DWORD timeout = n >= 2 ? static_cast<DWORD>(Parse_Number(args[1])) : 10000;
    const DWORD start = GetTickCount();
    while (IsWindow(hwnd)) {
      if (GetTickCount() - start >= timeout)
        return 1;
      Sleep(POLL_MS);
    }
    return 0;
  }
  if ((std::strcmp(command, "post") == 0 || std::strcmp(command, "send") == 0) && n == 4) {
    HWND hwnd = Parse_Hwnd(args[0]);
    const UINT msg = static_cast<UINT>(Parse_Number(args[1]));
    const WPARAM wparam = static_cast<WPARAM>(Parse_Number(args[2]));
    const LPARAM lparam = static_cast<LPARAM>(Parse_Number(args[3]));
    if (command[0] == 'p')
      return PostMessageA(hwnd, msg, wparam, lparam) ? 0 : 1;
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(hwnd, msg, wparam, lparam, SMTO_ABORTIFHUNG, SEND_TIMEOUT_MS, &result))
      return 1;
    std::printf("%lld\n", static_cast<long long>(result));
    return 0;
  }
  if (std::strcmp(command, "menu") == 0) {
    SListFilter filter = {0, "#32768", true};
    EnumWindows(List_Proc, reinterpret_cast<LPARAM>(&filter));
    return 0;
  }
  if (std::strcmp(command, "waitmenu") == 0) {
    const DWORD timeout = n >= 1 ? static_cast<DWORD>(Parse_Number(args[0])) : 5000;
    return Wait_Window("#32768", nullptr, timeout, true);
  }
  if (std::strcmp(command, "key") == 0 && n == 2) {
    HWND hwnd = Parse_Hwnd(args[0]);
    const WPARAM vk = static_cast<WPARAM>(Parse_Number(args[1]));
    const BOOL down = PostMessageA(hwnd, WM_KEYDOWN, vk, 1);
    const BOOL up = PostMessageA(hwnd, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
    return down && up ? 0 : 1;
  }
  if (std::strcmp(command, "children") == 0 && n == 1) {
    EnumChildWindows(Parse_Hwnd(args[0]), Child_Proc, 0);
    return 0;
  }
  if ((std::strcmp(command, "text") == 0 || std::strcmp(command, "item") == 0 ||
       std::strcmp(command, "click") == 0) &&
      n == 2) {
    HWND item = GetDlgItem(Parse_Hwnd(args[0]), static_cast<int>(Parse_Number(args[1])));
    if (item == nullptr)
      return 1;
    if (command[0] == 'i') {
      Print_Hwnd(item);
      std::putchar('\n');
    } else if (command[0] == 'c') {
      DWORD_PTR result = 0;
      SendMessageTimeoutA(item, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, SEND_TIMEOUT_MS, &result);
    } else {
      char text[4000] = "";
      GetWindowTextA(item, text, sizeof(text));
      std::printf("%s\n", text);
    }
    return 0;
  }
  if (std::strcmp(command, "page") == 0 && n == 2) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(Parse_Hwnd(args[0]), PSM_SETCURSEL,
                             static_cast<WPARAM>(Parse_Number(args[1])), 0, SMTO_ABORTIFHUNG,
                             SEND_TIMEOUT_MS, &result)) {
      return 1;
    }
    return result ? 0 : 1;
  }
  if (std::strcmp(command, "boxes") == 0) {
    const DWORD pid = n >= 1 ? static_cast<DWORD>(Parse_Number(args[0])) : 0;
    HWND hwnd = nullptr;
    while ((hwnd = FindWindowExA(nullptr, hwnd, "#32770", nullptr)) != nullptr) {
      if (!IsWindowVisible(hwnd))
        continue;
      if (pid != 0 && Window_Pid(hwnd) != pid)
        continue;
      Print_Box(hwnd);
    }
    return 0;
  }
  if (std::strcmp(command, "dismiss") == 0 && n >= 2) {
    const DWORD timeout = n >= 3 ? static_cast<DWORD>(Parse_Number(args[2])) : 10000;
    const DWORD pid = n >= 4 ? static_cast<DWORD>(Parse_Number(args[3])) : 0;
    return Dismiss(Any_Or(args[0]), static_cast<int>(Parse_Number(args[1])), timeout, pid);
  }
  if (std::strcmp(command, "cursor") == 0 && n == 2) {
    return SetCursorPos(static_cast<int>(Parse_Number(args[0])),
                        static_cast<int>(Parse_Number(args[1])))
               ? 0
               : 1;
  }
  if (std::strcmp(command, "screen") == 0) {
    HDC hdc = GetDC(nullptr);
    std::printf("%d %d %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                GetDeviceCaps(hdc, BITSPIXEL) * GetDeviceCaps(hdc, PLANES));
    ReleaseDC(nullptr, hdc);
    return 0;
  }
  const int sheet_status = Sheet_Command(command, n, args);
  if (sheet_status >= 0)
    return sheet_status;
  const int process_status = Process_Command(command, n, args);
  if (process_status >= 0)
    return process_status;
  return Usage();
}

namespace {

// Reads one command a line, its arguments separated by tabs, and answers each
// with its output and a line "<<rc N>>"; saves a Wine start per command.
int Run_Batch()
{
  char line[4000];
  while (std::fgets(line, sizeof(line), stdin) != nullptr) {
    line[std::strcspn(line, "\r\n")] = '\0';
    char* args[32] = {const_cast<char*>("ctl")};
    int count = 1;
    char* next = line;
    while (count < 32) {
      args[count++] = next;
      char* tab = std::strchr(next, '\t');
      if (tab == nullptr)
        break;
      *tab = '\0';
      next = tab + 1;
    }
    const int status = Run_Command(count, args);
    std::printf("<<rc %d>>\n", status);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc == 2 && std::strcmp(argv[1], "batch") == 0)
    return Run_Batch();
  return Run_Command(argc, argv);
}
