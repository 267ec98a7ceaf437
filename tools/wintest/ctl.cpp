// ctl: drives Win32 programs from outside, for the integration tests under Wine.
// Finds windows, sends and posts messages, reads dialog texts and dismisses
// message boxes. Each command is one row of COMMANDS.
// Exit codes: 0 success, 1 not found or timed out, 2 usage error.

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ctlargs.h"
#include "ctlclipboard.h"
#include "ctlnames.h"
#include "ctlprocess.h"
#include "ctlsheet.h"

namespace {

// Pause between two looks in the waiting commands. A wait can overrun its timeout by about this
// much, since the clock is read only between pauses.
const DWORD POLL_MS = 100;

// "-" stands for "any".
const char* Any_Or(const char* text)
{
  return std::strcmp(text, "-") == 0 ? nullptr : text;
}

// An optional argument: args[index] when given, else the fallback.
long long Optional_Number(int n, char** args, int index, long long fallback)
{
  return n > index ? Parse_Number(args[index]) : fallback;
}

// The id starts at 0, which Run_Watch takes as a failure. The filters below use 0 for "any
// process", so they test for it before comparing.
DWORD Window_Pid(HWND hwnd)
{
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  return pid;
}

// One line of tab-separated fields. The rectangle is left, top, right and bottom in screen
// coordinates, not a width and height.
void Print_Window_Line(HWND hwnd)
{
  char class_name[256] = "";
  char title[1000] = "";
  GetClassNameA(hwnd, class_name, sizeof(class_name));
  Window_Text(hwnd, title, sizeof(title));
  RECT rc = {};
  GetWindowRect(hwnd, &rc);
  Print_Hwnd(hwnd);
  std::printf("\t%lu\t%d\t%s\t%s\t%ld,%ld,%ld,%ld\n", static_cast<unsigned long>(Window_Pid(hwnd)),
              IsWindowVisible(hwnd) ? 1 : 0, class_name, title, rc.left, rc.top, rc.right,
              rc.bottom);
}

// What List_Proc lets through: a Pid of 0 and a null ClassName each switch their test off. It can
// live on the caller's stack because EnumWindows returns only after the last callback.
struct SListFilter {
  DWORD Pid;
  const char* ClassName;
  bool VisibleOnly;
};

// Returns TRUE for rejected windows too, since FALSE would end the enumeration and lose the
// windows after it.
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
  // Cleared first, so that a box without this control gives an empty text.
  text[0] = '\0';
  HWND label = GetDlgItem(box, 0xFFFF);
  if (label != nullptr)
    Window_Text(label, text, size);
}

// Finds a visible dialog-class top-level window, optionally with a caption or owned by a process.
struct SBoxSearch {
  // nullptr accepts any caption; otherwise the whole caption must match, including case.
  const char* Caption;
  DWORD Pid;
  // Stays nullptr until Box_Proc accepts a window.
  HWND Found;
};

// TRUE moves on to the next window. The first match is stored and FALSE stops the search, so a
// later match can't replace it.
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
    Window_Text(hwnd, title, sizeof(title));
    if (std::strcmp(title, search->Caption) != 0)
      return TRUE;
  }
  search->Found = hwnd;
  return FALSE;
}

// The result of EnumWindows is no use here: it is also FALSE when Box_Proc stops the search on a
// match. Found alone tells whether there was one.
HWND Find_Box(const char* caption, DWORD pid)
{
  SBoxSearch search = {caption, pid, nullptr};
  EnumWindows(Box_Proc, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// A null class or title matches any. Passing the last window back in resumes the search behind it,
// so a hidden window of the same class doesn't mask a visible one.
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
  Window_Text(box, title, sizeof(title));
  Box_Text(box, text, sizeof(text));
  std::printf("%s\t", title);
  // Keeps the text of a box on one output line: a CR LF pair inside it comes out as a backslash
  // and an n, because the CR is dropped.
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\n') {
      std::fputs("\\n", stdout);
    } else if (*p != '\r') {
      std::putchar(*p);
    }
  }
  std::putchar('\n');
}

// EnumChildWindows also descends into the children of children, so controls of a nested dialog are
// listed too, without a sign of their depth.
BOOL CALLBACK Child_Proc(HWND hwnd, LPARAM)
{
  char class_name[256] = "";
  char text[1000] = "";
  GetClassNameA(hwnd, class_name, sizeof(class_name));
  Window_Text(hwnd, text, sizeof(text));
  Print_Hwnd(hwnd);
  std::printf("\t%d\t%d\t%s\t%s\n", GetDlgCtrlID(hwnd), IsWindowVisible(hwnd) ? 1 : 0, class_name,
              text);
  return TRUE;
}

// Looks before it checks the clock, so a timeout of 0 still makes one attempt. Prints the handle
// and returns 0 on success, or prints nothing and returns 1.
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
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
    // 0x20, or 32 ms.
    if (GetTickCount() - start >= timeout_ms)
      return 1;
    Sleep(POLL_MS);
  }
}

// The dialog control ID of window HWND, or nullptr.
HWND Dialog_Item(char** args)
{
  return GetDlgItem(Parse_Hwnd(args[0]), static_cast<int>(Parse_Number(args[1])));
}

// Succeeds even when no window matches; the caller must look at the output.
int Run_List(int n, char** args)
{
  SListFilter filter = {static_cast<DWORD>(Optional_Number(n, args, 0, 0)), nullptr, false};
  EnumWindows(List_Proc, reinterpret_cast<LPARAM>(&filter));
  return 0;
}

// Takes hidden windows as well and doesn't wait; Run_Wait is the variant that does both
// selectively.
int Run_Find(int, char** args)
{
  HWND hwnd = Find_Top(Any_Or(args[0]), Any_Or(args[1]), false);
  if (hwnd == nullptr)
    return 1;
  Print_Hwnd(hwnd);
  std::putchar('\n');
  return 0;
}

// "vis" counts only as the fourth argument, so asking for a visible window means giving the
// timeout too. Any other word there leaves hidden windows accepted.
int Run_Wait(int n, char** args)
{
  const DWORD timeout = static_cast<DWORD>(Optional_Number(n, args, 2, 10000));
  const bool visible = n >= 4 && std::strcmp(args[3], "vis") == 0;
  return Wait_Window(Any_Or(args[0]), Any_Or(args[1]), timeout, visible);
}

// Polls the handle itself, so hiding the window isn't enough: it must be destroyed.
int Run_Gone(int n, char** args)
{
  HWND hwnd = Parse_Hwnd(args[0]);
  const DWORD timeout = static_cast<DWORD>(Optional_Number(n, args, 1, 10000));
  const DWORD start = GetTickCount();
  while (IsWindow(hwnd)) {
    if (GetTickCount() - start >= timeout)
      return 1;
    Sleep(POLL_MS);
  }
  return 0;
}

// Exit code 0 means that the message was queued, not that the window has handled it. Run_Send
// waits for the answer.
int Run_Post(int, char** args)
{
  return PostMessageA(Parse_Hwnd(args[0]), static_cast<UINT>(Parse_Number(args[1])),
                      static_cast<WPARAM>(Parse_Number(args[2])),
                      static_cast<LPARAM>(Parse_Number(args[3])))
             ? 0
             : 1;
}

// Prints the answer only when one came in time, so a printed 0 is a real result and not a timeout.
int Run_Send(int, char** args)
{
  LRESULT result = 0;
  if (!Send_Timeout(Parse_Hwnd(args[0]), static_cast<UINT>(Parse_Number(args[1])),
                    static_cast<WPARAM>(Parse_Number(args[2])),
                    static_cast<LPARAM>(Parse_Number(args[3])), &result)) {
    return 1;
  }
  std::printf("%lld\n", static_cast<long long>(result));
  return 0;
}

// Reuses List_Proc, so the lines look like those of "list". No open menu means no output, but
// still exit code 0.
int Run_Menu(int, char**)
{
  SListFilter filter = {0, "#32768", true};
  EnumWindows(List_Proc, reinterpret_cast<LPARAM>(&filter));
  return 0;
}

int Run_Wait_Menu(int n, char** args)
{
  return Wait_Window("#32768", nullptr, static_cast<DWORD>(Optional_Number(n, args, 0, 5000)),
                     true);
}

// The messages go through the target's queue like typed keys, so its message loop can translate
// them. They don't change the keyboard state that GetKeyState reports.
int Run_Key(int, char** args)
{
  HWND hwnd = Parse_Hwnd(args[0]);
  const WPARAM vk = static_cast<WPARAM>(Parse_Number(args[1]));
  const BOOL down = PostMessageA(hwnd, WM_KEYDOWN, vk, 1);
  // Repeat count 1, with bits 30 and 31 set: the key was down before and is now being released.
  const BOOL up = PostMessageA(hwnd, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
  return down && up ? 0 : 1;
}

int Run_Children(int, char** args)
{
  EnumChildWindows(Parse_Hwnd(args[0]), Child_Proc, 0);
  return 0;
}

// The buffer limits the text to 3999 bytes; anything longer is cut.
int Run_Text(int, char** args)
{
  HWND item = Dialog_Item(args);
  if (item == nullptr)
    return 1;
  char text[4000] = "";
  Window_Text(item, text, sizeof(text));
  std::printf("%s\n", text);
  return 0;
}

// A disabled control is an answer, not a failure: it prints 0 and returns 0. Only a control that
// can't be found returns 1.
int Run_Enabled(int, char** args)
{
  HWND item = Dialog_Item(args);
  if (item == nullptr)
    return 1;
  std::printf("%d\n", IsWindowEnabled(item) ? 1 : 0);
  return 0;
}

int Run_Item(int, char** args)
{
  HWND item = Dialog_Item(args);
  if (item == nullptr)
    return 1;
  Print_Hwnd(item);
  std::putchar('\n');
  return 0;
}

// The window with the keyboard focus in HWND's thread (0 when none).
int Run_Focus(int, char** args)
{
  HWND hwnd = Parse_Hwnd(args[0]);
  GUITHREADINFO info = {};
  info.cbSize = sizeof(info);
  // A thread of 0 must stop here, because GetGUIThreadInfo would take it as a request for the
  // foreground thread and report a focus from another program.
  const DWORD thread = GetWindowThreadProcessId(hwnd, nullptr);
  if (thread == 0 || !GetGUIThreadInfo(thread, &info))
    return 1;
  Print_Hwnd(info.hwndFocus);
  std::putchar('\n');
  return 0;
}

// Exit code 0 means that the control was found. The answer to the click is ignored, as a handler
// that opens a modal dialog may not return within the time limit of the send.
int Run_Click(int, char** args)
{
  HWND item = Dialog_Item(args);
  if (item == nullptr)
    return 1;
  Send_Or_Zero(item, BM_CLICK, 0, 0);
  return 0;
}

// Fails in two ways: the sheet doesn't answer in time, or it answers 0 because it didn't switch
// the page. The index counts from 0.
int Run_Page(int, char** args)
{
  LRESULT result = 0;
  if (!Send_Timeout(Parse_Hwnd(args[0]), PSM_SETCURSEL, static_cast<WPARAM>(Parse_Number(args[1])),
                    0, &result)) {
    return 1;
  }
  return result ? 0 : 1;
}

// Lists every matching box at this moment without waiting, and returns 0 even when there is none.
// Run_Dismiss waits for a single box instead.
int Run_Boxes(int n, char** args)
{
  const DWORD pid = static_cast<DWORD>(Optional_Number(n, args, 0, 0));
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

// Polls for a box, prints it, then presses the button. Giving the PID keeps it from closing a box
// of another program that has the same caption.
int Run_Dismiss(int n, char** args)
{
  const char* caption = Any_Or(args[0]);
  const int button = static_cast<int>(Parse_Number(args[1]));
  const DWORD timeout = static_cast<DWORD>(Optional_Number(n, args, 2, 10000));
  const DWORD pid = static_cast<DWORD>(Optional_Number(n, args, 3, 0));
  const DWORD start = GetTickCount();
  for (;;) {
    HWND box = Find_Box(caption, pid);
    if (box != nullptr) {
      // Let the box finish creating its controls before reading them.
      Sleep(POLL_MS);
      Print_Box(box);
      // The text goes out before the press, so a caller reading a pipe has it even if closing the
      // box ends the test program.
      std::fflush(stdout);
      // Tells the dialog that its button was clicked, without touching the button itself. It is
      // posted so that ctl doesn't wait for whatever the dialog does next.
      PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
      return 0;
    }
    if (GetTickCount() - start >= timeout)
      return 1;
    Sleep(POLL_MS);
  }
}

int Run_Cursor(int, char** args)
{
  return SetCursorPos(static_cast<int>(Parse_Number(args[0])),
                      static_cast<int>(Parse_Number(args[1])))
             ? 0
             : 1;
}

int Run_Screen(int, char**)
{
  HDC hdc = GetDC(nullptr);
  // Colour depth is bits per pixel times planes: 32 bits in 1 plane print as 32. The size is that
  // of the primary monitor.
  std::printf("%d %d %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
              GetDeviceCaps(hdc, BITSPIXEL) * GetDeviceCaps(hdc, PLANES));
  ReleaseDC(nullptr, hdc);
  return 0;
}

// One system colour, as a theme sets it (SetSysColors); the change reaches every
// program started afterwards.
int Run_Sys_Color(int, char** args)
{
  const int element = static_cast<int>(Parse_Number(args[0]));
  // Each part ranges from 0 to 255, with red in the lowest byte: 255 0 0 becomes 0x0000FF.
  const COLORREF colour = RGB(Parse_Number(args[1]), Parse_Number(args[2]), Parse_Number(args[3]));
  return SetSysColors(1, &element, &colour) ? 0 : 1;
}

// Processes the batch keeps a handle to, so their exit code stays readable
// after they end: Wine may kill the Unix side of a process that is slow to
// finish after its last thread, which leaves the shell only a signal's status.
const int MAX_WATCHED = 16;
struct SWatched {
  DWORD Pid;
  HANDLE Process;
};
// Filled from the front by Run_Watch and searched by Run_Exit_Code; only the first WatchedCount
// entries are valid. The handles stay open until ctl exits, which is why the two commands are of
// use only within one batch.
SWatched Watched[MAX_WATCHED] = {};
int WatchedCount = 0;

// Must run while the window still exists, as the process is found through it. The open handle also
// keeps Windows from giving the same pid to a new process.
int Run_Watch(int, char** args)
{
  const DWORD pid = Window_Pid(Parse_Hwnd(args[0]));
  if (pid == 0 || WatchedCount == MAX_WATCHED)
    return 1;
  // SYNCHRONIZE is for the wait in Run_Exit_Code, the query right for reading the exit code.
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr)
    return 1;
  Watched[WatchedCount++] = {pid, process};
  std::printf("%lu\n", static_cast<unsigned long>(pid));
  return 0;
}

// Prints the code of the watched process; its own return value only tells whether that code could
// be read. A pid that was never watched fails at once, without waiting. The entry is kept, so the
// same pid can be asked for again.
int Run_Exit_Code(int n, char** args)
{
  const DWORD pid = static_cast<DWORD>(Parse_Number(args[0]));
  const DWORD timeout = static_cast<DWORD>(Optional_Number(n, args, 1, 10000));
  for (int i = 0; i < WatchedCount; i++) {
    DWORD code = 0;
    if (Watched[i].Pid != pid)
      continue;
    if (WaitForSingleObject(Watched[i].Process, timeout) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(Watched[i].Process, &code)) {
      return 1;
    }
    std::printf("%lu\n", static_cast<unsigned long>(code));
    return 0;
  }
  return 1;
}

// Appends an argument as the C runtime splits command lines: quotes around
// blanks, backslashes doubled only before a quote.
void Append_Argument(std::string* line, const char* argument)
{
  if (!line->empty())
    line->push_back(' ');
  // An empty argument must not take this shortcut: without quotes it would vanish from the command
  // line.
  if (*argument != '\0' && std::strpbrk(argument, " \t\"") == nullptr) {
    line->append(argument);
    return;
  }
  line->push_back('"');
  // Backslashes are counted and held back until the next character shows whether they need
  // doubling.
  size_t backslashes = 0;
  for (const char* p = argument;; ++p) {
    if (*p == '\\') {
      backslashes++;
      continue;
    }
    if (*p == '\0' || *p == '"')
      line->append(*p == '"' ? 2 * backslashes + 1 : 2 * backslashes, '\\');
    else
      line->append(backslashes, '\\');
    backslashes = 0;
    if (*p == '\0')
      break;
    line->push_back(*p);
  }
  line->push_back('"');
}

// Starts a program in its own folder, waits for it and prints its exit code
// as Windows reports it, however Wine ends its Unix side.
int Run_Program(int n, char** args)
{
  std::string line;
  for (int i = 0; i < n; i++)
    Append_Argument(&line, args[i]);
  std::string folder(args[0]);
  const size_t slash = folder.find_last_of("\\/");
  // A program given without a folder leaves this empty, and the new process then inherits the
  // current directory of ctl.
  folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
  STARTUPINFOA startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info = {};
  // With no separate application name, Windows takes the program from the first token of the line,
  // which is why args[0] is quoted like the rest.
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
    return 1;
  }
  CloseHandle(info.hThread);
  // There is no timeout: a program that doesn't end holds up ctl, and a batch with it.
  WaitForSingleObject(info.hProcess, INFINITE);
  DWORD code = 0;
  // The exit code has to be read before the handle is closed.
  const BOOL known = GetExitCodeProcess(info.hProcess, &code);
  CloseHandle(info.hProcess);
  if (!known)
    return 1;
  std::printf("%lu\n", static_cast<unsigned long>(code));
  return 0;
}

// A 1920 x 1080 monitor to the right of an equally large primary one prints "1920 0 1920 1080 0".
// The left and top values can be negative. Returning TRUE keeps the enumeration going even if one
// monitor gives no information.
BOOL CALLBACK Print_Monitor(HMONITOR monitor, HDC, LPRECT, LPARAM)
{
  MONITORINFO info = {};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& r = info.rcMonitor;
    std::printf("%ld %ld %ld %ld %d\n", static_cast<long>(r.left), static_cast<long>(r.top),
                static_cast<long>(r.right - r.left), static_cast<long>(r.bottom - r.top),
                (info.dwFlags & MONITORINFOF_PRIMARY) != 0 ? 1 : 0);
  }
  return TRUE;
}

int Run_Monitors(int, char**)
{
  EnumDisplayMonitors(nullptr, nullptr, Print_Monitor, 0);
  return 0;
}

// The system's ANSI code page, which Wine takes from the locale it starts in.
int Run_Code_Page(int, char**)
{
  std::printf("%u\n", GetACP());
  return 0;
}

int Run_Names(int, char**)
{
  Print_Names();
  return 0;
}

// MinArgs and MaxArgs count the arguments after the command name. Run_Command checks them first,
// so a handler may read args[0] to args[MinArgs - 1] without a test, but must compare n before it
// touches an optional one.
struct SCommand {
  const char* Name;
  int MinArgs;
  int MaxArgs;
  int (*Run)(int n, char** args);
  const char* Synopsis;
  const char* Meaning;
};

// Both the dispatch and the usage text come from this table, so a new command needs only its
// handler and a row. Names must be unique, since the first match wins.
const SCommand COMMANDS[] = {
    {"list", 0, 1, Run_List, "list [PID]", "top-level windows: hwnd pid visible class title rect"},
    {"find", 2, 2, Run_Find, "find CLASS|- TITLE|-", "hwnd of a top-level window"},
    {"wait", 2, 4, Run_Wait, "wait CLASS|- TITLE|- [MS] [vis]",
     "wait for a (visible) top-level window, print its hwnd"},
    {"gone", 1, 2, Run_Gone, "gone HWND [MS]", "wait until a window no longer exists"},
    {"post", 4, 4, Run_Post, "post HWND MSG W L", "PostMessage"},
    {"send", 4, 4, Run_Send, "send HWND MSG W L", "SendMessageTimeout, prints the result"},
    {"menu", 0, 0, Run_Menu, "menu", "visible popup menus (#32768)"},
    {"waitmenu", 0, 1, Run_Wait_Menu, "waitmenu [MS]",
     "wait for a visible popup menu, print its hwnd"},
    {"key", 2, 2, Run_Key, "key HWND VK", "posts WM_KEYDOWN and WM_KEYUP"},
    {"children", 1, 1, Run_Children, "children HWND", "child windows: hwnd id visible class text"},
    {"text", 2, 2, Run_Text, "text HWND ID", "text of a dialog control"},
    {"item", 2, 2, Run_Item, "item HWND ID", "hwnd of a dialog control"},
    {"enabled", 2, 2, Run_Enabled, "enabled HWND ID",
     "1 when a dialog control takes input, else 0"},
    {"focus", 1, 1, Run_Focus, "focus HWND", "the focused window of HWND's thread"},
    {"click", 2, 2, Run_Click, "click HWND ID", "BM_CLICK on a dialog control"},
    {"page", 2, 2, Run_Page, "page SHEET INDEX", "switch a property sheet's page"},
    {"boxes", 0, 1, Run_Boxes, "boxes [PID]", "visible dialog boxes: caption and text"},
    {"dismiss", 2, 4, Run_Dismiss, "dismiss CAPTION|- BUTTON [MS] [PID]",
     "wait for a dialog box, print it, press BUTTON (IDOK, ...)"},
    {"cursor", 2, 2, Run_Cursor, "cursor X Y", "move the mouse cursor"},
    {"screen", 0, 0, Run_Screen, "screen", "screen size and bits per pixel"},
    {"monitors", 0, 0, Run_Monitors, "monitors", "left top width height primary, a monitor a line"},
    {"syscolor", 4, 4, Run_Sys_Color, "syscolor INDEX R G B",
     "SetSysColors for one element (COLOR_BTNFACE 15)"},
    {"tabs", 1, 1, Run_Tabs, "tabs SHEET", "tab titles of a property sheet, one a line"},
    {"curpage", 1, 1, Run_Current_Page, "curpage SHEET", "hwnd of the sheet's current page"},
    {"combo", 2, 2, Run_Combo, "combo HWND ID",
     "entries of a combo box, the selected one with '*'"},
    {"rect", 2, 2, Run_Rect, "rect HWND ID", "screen rectangle of a control (ID 0: the window)"},
    {"gdi", 1, 1, Run_Gdi_Count, "gdi PID", "number of GDI objects the process holds"},
    {"regget", 2, 2, Run_Registry_Get, "regget KEY NAME", "a value under HKEY_CURRENT_USER"},
    {"cycles", 4, 4, Run_Sheet_Cycles, "cycles MAIN CAPTION N CMD",
     "N times: WM_COMMAND CMD to MAIN, show each page, OK"},
    {"watch", 1, 1, Run_Watch, "watch HWND",
     "batch: keep the window's process to read its exit code; prints its pid"},
    {"exitcode", 1, 2, Run_Exit_Code, "exitcode PID [MS]",
     "batch: wait for a watched process to end, print its exit code"},
    {"run", 1, 30, Run_Program, "run PROGRAM [ARGS]",
     "start a program, wait for it, print its exit code"},
    {"figures", 1, 1, Run_Figures, "figures PID",
     "working set, private bytes, kernel handles, USER objects"},
    {"regsz", 2, 2, Run_Registry_Text, "regsz KEY NAME",
     "a text value under HKEY_CURRENT_USER, as UTF-8"},
    {"wallpaper", 0, 0, Run_Wallpaper, "wallpaper", "the desktop wallpaper setting, as UTF-8"},
    {"localappdata", 0, 0, Run_Local_App_Data, "localappdata",
     "the local application-data folder, as UTF-8"},
    {"env", 1, 1, Run_Environment, "env NAME", "an environment variable, as UTF-8"},
    {"acp", 0, 0, Run_Code_Page, "acp", "the system's ANSI code page"},
    {"clipboard", 0, 0, Run_Clipboard, "clipboard", "the clipboard's text, as UTF-8"},
    {"holdclip", 1, 1, Run_Hold_Clipboard, "holdclip MS", "keep the clipboard open for MS ms"},
    {"settext", 2, 3, Run_Set_Text, "settext HWND ID [TEXT]",
     "set a control's text (UTF-8; \\t \\n \\r)"},
    {"names", 0, 0, Run_Names, "names",
     "the messages, ids and answers the tests use, as shell assignments"},
};

// Writes to standard error so that a script reading the output doesn't take the help for an
// answer. The batch mode is added by hand because main handles it outside the table.
int Usage()
{
  std::fputs("usage: ctl COMMAND ...\n", stderr);
  for (const SCommand& command : COMMANDS)
    std::fprintf(stderr, "  %-36s %s\n", command.Synopsis, command.Meaning);
  std::fputs(
      "  batch                                commands from stdin, arguments tab-separated,\n"
      "                                       each answered with its output and \"<<rc N>>\"\n",
      stderr);
  return 2;
}

// Expects the layout of main: argv[0] is skipped and argv[1] is the command. Run_Batch builds the
// same layout. "batch" has no row, so a batch line can't start another batch.
int Run_Command(int argc, char** argv)
{
  if (argc < 2)
    return Usage();
  const int n = argc - 2;
  for (const SCommand& command : COMMANDS) {
    if (std::strcmp(argv[1], command.Name) == 0) {
      if (n < command.MinArgs || n > command.MaxArgs)
        return Usage();
      return command.Run(n, argv + 2);
    }
  }
  return Usage();
}

// Reads one command a line, its arguments separated by tabs, and answers each
// with its output and a line "<<rc N>>"; saves a Wine start per command.
int Run_Batch()
{
  char line[4000];
  while (std::fgets(line, sizeof(line), stdin) != nullptr) {
    // Cuts at the first CR or LF, so both kinds of line ending work, as does a last line without
    // one.
    line[std::strcspn(line, "\r\n")] = '\0';
    // The slots hold "ctl", the command name and up to 30 arguments, the most that a row of
    // COMMANDS allows.
    char* args[32] = {const_cast<char*>("ctl")};
    int count = 1;
    char* next = line;
    while (count < 32) {
      // The fields point into line, which is overwritten by the next read. For "text", "1a2b" and
      // "5" separated by tabs, count ends at 4 and Run_Command sees n = 2. Two tabs in a row give
      // an empty argument, and an empty line gives an empty command name, answered with rc 2.
      args[count++] = next;
      char* tab = std::strchr(next, '\t');
      if (tab == nullptr)
        break;
      *tab = '\0';
      next = tab + 1;
    }
    const int status = Run_Command(count, args);
    std::printf("<<rc %d>>\n", status);
    // Standard output to a pipe is buffered, so without this a caller that waits for the rc line
    // before sending its next command would hang.
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

// Only "batch" on its own starts the batch mode; with further arguments it falls through to
// Run_Command and gets the usage text.
int main(int argc, char** argv)
{
  if (argc == 2 && std::strcmp(argv[1], "batch") == 0)
    return Run_Batch();
  const int status = Run_Command(argc, argv);
  // The answer is out before the process ends, however Wine ends it.
  std::fflush(stdout);
  return status;
}
