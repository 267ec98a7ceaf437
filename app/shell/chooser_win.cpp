#include "chooser_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "bitmapcapture_win.h"
#include "framedriver.h"
#include "picturescale.h"
#include "qlmath.h"
#include "rendersize.h"
#include "scenecodecmd_win.h"
#include "scenecodesettings.h"
#include "sessionevents_win.h"
#include "spanlayout.h"
#include "shellstate_win.h"
#include "stringtable.h"
#include "toolwindow_win.h"

namespace {

const wchar_t* const CHOOSER_CLASS = L"SkyloomChooserClass";
const int COLUMNS = 3;

enum ESlotState { SLOT_DRAWING, SLOT_READY, SLOT_FAILED };

struct SSlot {
  SSceneCode Code;
  std::string Text;
  ESlotState State = SLOT_DRAWING;
  std::vector<unsigned int> Thumb;  // top-down 32-bit pixels, ThumbWidth x ThumbHeight
};

struct SJob {
  int Round;
  int Slot;
  SSceneCode Code;
};

// Shared with the drawing thread: the jobs, the round they belong to and the
// finished thumbnails. Everything else is the window thread's.
std::mutex Lock;
std::condition_variable Wake;
std::deque<SJob> Jobs;
bool Quit = false;
int CurrentRound = 0;
std::vector<unsigned int> Finished[CHOOSER_CANDIDATES];
bool FinishedGood[CHOOSER_CANDIDATES];

HWND Window = NULL;
HWND Tooltip = NULL;
HFONT Font = NULL;
SSlot Slots[CHOOSER_CANDIDATES];
int ThumbWidth = 0;
int ThumbHeight = 0;
int Chosen = -1;
// The settings the candidates are made with, taken when the chooser opens.
SSceneCode Base;
// The program's sequence, continued here while the drawing thread may use the
// generator; it goes back to the program when the chooser closes.
CRandomSequence Sequence(0);

// The drawing thread: one candidate after the other, each at the primary
// screen's size with its own OpenGL context, then scaled down. A job of an
// earlier round is dropped.
void Draw_Candidates(HWND window, int width, int height)
{
  // The window's thread comes first: it must answer at once.
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
  for (;;) {
    SJob job;
    {
      std::unique_lock<std::mutex> guard(Lock);
      Wake.wait(guard, [] { return Quit || !Jobs.empty(); });
      if (Quit)
        return;
      job = Jobs.front();
      Jobs.pop_front();
      if (job.Round != CurrentRound)
        continue;
    }
    std::vector<unsigned int> thumb;
    const bool good = Make_Candidate_Thumbnail(job.Code, width, height, &thumb);
    {
      std::lock_guard<std::mutex> guard(Lock);
      if (job.Round != CurrentRound)
        continue;
      Finished[job.Slot].swap(thumb);
      FinishedGood[job.Slot] = good;
    }
    PostMessageW(window, WM_CHOOSER_CANDIDATE, static_cast<WPARAM>(job.Slot), job.Round);
  }
}

std::thread Drawer;

int Local_Hour_Now()
{
  const std::time_t now = std::time(NULL);
  const std::tm* local = std::localtime(&now);
  return local != NULL ? local->tm_hour : 0;
}

// Six fresh scenes: seeds from the program's sequence, the settings of the
// opening, the hour of now. The drawing thread starts on them in order.
void New_Round()
{
  const int hour = Local_Hour_Now();
  std::lock_guard<std::mutex> guard(Lock);
  CurrentRound++;
  Jobs.clear();
  for (int i = 0; i < CHOOSER_CANDIDATES; i++) {
    SSceneCode code = Base;
    // Two draws of 15 bits and two more bits make a whole 32-bit seed.
    const unsigned int high = static_cast<unsigned int>(Sequence.Draw());
    const unsigned int low = static_cast<unsigned int>(Sequence.Draw());
    code.Seed = high << 17 | low << 2 | (static_cast<unsigned int>(Sequence.Draw()) & 3u);
    code.Hour = hour;
    Slots[i].Code = code;
    Slots[i].Text = Encode_Scene_Code(code);
    Slots[i].State = SLOT_DRAWING;
    Slots[i].Thumb.clear();
    Finished[i].clear();
    Jobs.push_back({CurrentRound, i, code});
  }
  Wake.notify_one();
}

// The same six scenes again, e.g. for a screen of another size.
void Redraw_Round()
{
  std::lock_guard<std::mutex> guard(Lock);
  CurrentRound++;
  Jobs.clear();
  for (int i = 0; i < CHOOSER_CANDIDATES; i++) {
    Slots[i].State = SLOT_DRAWING;
    Slots[i].Thumb.clear();
    Jobs.push_back({CurrentRound, i, Slots[i].Code});
  }
  Wake.notify_one();
}

void Show_Round()
{
  for (int i = 0; i < CHOOSER_CANDIDATES; i++) {
    HWND button = GetDlgItem(Window, IDC_CHOOSER_FIRST + i);
    const std::wstring text(Slots[i].Text.begin(), Slots[i].Text.end());
    // Read by screen readers as the candidate's name.
    SetWindowTextW(button, text.c_str());
    TOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    tool.hwnd = Window;
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(Tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    InvalidateRect(button, NULL, TRUE);
  }
}

void Stop_Drawer()
{
  {
    std::lock_guard<std::mutex> guard(Lock);
    Quit = true;
    Jobs.clear();
    CurrentRound++;
  }
  Wake.notify_one();
  if (Drawer.joinable())
    Drawer.join();
}

void Draw_Candidate(const DRAWITEMSTRUCT* item)
{
  const int slot = static_cast<int>(item->CtlID) - IDC_CHOOSER_FIRST;
  HDC dc = item->hDC;
  RECT r = item->rcItem;
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  FillRect(dc, &r, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
  const int border = std::max(2, static_cast<int>(r.bottom - r.top - ThumbHeight) / 2);
  RECT inner = {r.left + border, r.top + border, r.left + border + ThumbWidth,
                r.top + border + ThumbHeight};
  FillRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (slot < 0 || slot >= CHOOSER_CANDIDATES)
    return;
  const SSlot& s = Slots[slot];
  if (s.State == SLOT_READY && s.Thumb.size() == static_cast<size_t>(ThumbWidth) * ThumbHeight) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = ThumbWidth;
    info.bmiHeader.biHeight = -ThumbHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, inner.left, inner.top, ThumbWidth, ThumbHeight, 0, 0, 0, ThumbHeight,
                      s.Thumb.data(), &info, DIB_RGB_COLORS);
  } else {
    const std::wstring text =
        Interface_Text_Wide(s.State == SLOT_FAILED ? T_CHOOSER_FAILED : T_CHOOSER_DRAWING);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(dc, Font);
    DrawTextW(dc, text.c_str(), -1, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
  }
}

void Choose(int slot)
{
  if (slot < 0 || slot >= CHOOSER_CANDIDATES || Slots[slot].State == SLOT_FAILED) {
    MessageBeep(MB_OK);
    return;
  }
  Chosen = slot;
  DestroyWindow(Window);
}

int Slot_Of(HWND control)
{
  const int id = GetDlgCtrlID(control);
  return id >= IDC_CHOOSER_FIRST && id < IDC_CHOOSER_FIRST + CHOOSER_CANDIDATES
             ? id - IDC_CHOOSER_FIRST
             : -1;
}

// Arrows move through the grid, Enter or Space chooses, Esc closes; true when
// the key was the chooser's. A key counts for the candidate it was typed on:
// the focus may have moved since, when a late activation gives it back.
bool Chooser_Key(const MSG& message)
{
  if (message.message != WM_KEYDOWN || (message.hwnd != Window && !IsChild(Window, message.hwnd)))
    return false;
  const int slot = Slot_Of(message.hwnd == Window ? GetFocus() : message.hwnd);
  int next = -1;
  switch (message.wParam) {
    case VK_ESCAPE:
      DestroyWindow(Window);
      return true;
    case VK_RETURN:
    case VK_SPACE:
      if (slot < 0)
        return false;
      Choose(slot);
      return true;
    case VK_LEFT:
      next = slot - 1;
      break;
    case VK_RIGHT:
      next = slot + 1;
      break;
    case VK_UP:
      next = slot - COLUMNS;
      break;
    case VK_DOWN:
      next = slot + COLUMNS;
      break;
    default:
      return false;
  }
  if (slot < 0)
    return false;
  if (next >= 0 && next < CHOOSER_CANDIDATES)
    SetFocus(GetDlgItem(Window, IDC_CHOOSER_FIRST + next));
  return true;
}

LRESULT CALLBACK Chooser_Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDC_CHOOSER_SIXMORE) {
        New_Round();
        Show_Round();
        SetFocus(GetDlgItem(hwnd, IDC_CHOOSER_FIRST));
        return 0;
      }
      if (id >= IDC_CHOOSER_FIRST && id < IDC_CHOOSER_FIRST + CHOOSER_CANDIDATES &&
          HIWORD(wParam) == BN_CLICKED) {
        Choose(id - IDC_CHOOSER_FIRST);
        return 0;
      }
      if (id == IDCANCEL) {
        DestroyWindow(hwnd);
        return 0;
      }
      break;
    }
    case WM_DRAWITEM:
      Draw_Candidate(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_CHOOSER_CANDIDATE: {
      const int slot = static_cast<int>(wParam);
      std::lock_guard<std::mutex> guard(Lock);
      if (static_cast<int>(lParam) != CurrentRound || slot < 0 || slot >= CHOOSER_CANDIDATES)
        return 0;
      Slots[slot].Thumb.swap(Finished[slot]);
      Slots[slot].State = FinishedGood[slot] ? SLOT_READY : SLOT_FAILED;
      InvalidateRect(GetDlgItem(hwnd, IDC_CHOOSER_FIRST + slot), NULL, FALSE);
      return 0;
    }
    case WM_CHOOSER_READY_COUNT: {
      int ready = 0;
      for (const SSlot& s : Slots)
        ready += s.State != SLOT_DRAWING ? 1 : 0;
      return ready;
    }
    case WM_DISPLAYCHANGE:
      // The screen's size changed: the same scenes at the new size.
      Redraw_Round();
      Show_Round();
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      Window = NULL;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND Make_Child(const wchar_t* window_class, const wchar_t* text, DWORD style, const RECT& r,
                int id)
{
  HWND child = CreateWindowExW(0, window_class, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, Window,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), g_hInst, NULL);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
  return child;
}

bool Create_Chooser_Window(HWND owner)
{
  if (!Register_Tool_Window_Class(CHOOSER_CLASS, Chooser_Proc))
    return false;
  // Sizes follow the display's scaling.
  const double scale = Display_Scale();
  NONCLIENTMETRICSW metrics;
  Font = Create_Message_Font(&metrics);

  RECT work = {0, 0, 1024, 768};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int screen_width = std::max(1, GetSystemMetrics(SM_CXSCREEN));
  const int screen_height = std::max(1, GetSystemMetrics(SM_CYSCREEN));
  const int gap = static_cast<int>(12 * scale);
  const int border = static_cast<int>(4 * scale);
  const int line = std::abs(metrics.lfMessageFont.lfHeight) + static_cast<int>(6 * scale);
  const int button_height = static_cast<int>(26 * scale);
  // Three across and two down within the work area.
  ThumbWidth = static_cast<int>(240 * scale);
  const int fit_width = ((work.right - work.left) - 4 * gap - 6 * border - 40) / COLUMNS;
  ThumbWidth = std::max(40, std::min(ThumbWidth, fit_width));
  ThumbHeight = std::max(20, ThumbWidth * screen_height / screen_width);
  const int fit_height =
      ((work.bottom - work.top) - 5 * gap - line * 2 - button_height - 80) / 2 - 2 * border;
  if (ThumbHeight > fit_height && fit_height > 20) {
    ThumbHeight = fit_height;
    ThumbWidth = std::max(40, ThumbHeight * screen_width / screen_height);
  }
  const int cell_width = ThumbWidth + 2 * border;
  const int cell_height = ThumbHeight + 2 * border;
  const int client_width = COLUMNS * cell_width + (COLUMNS + 1) * gap;
  // The hint takes as many lines as its words need at this width (at least two).
  const std::wstring hint_text = Interface_Text_Wide(T_CHOOSER_HINT);
  RECT measured = {0, 0, client_width - 2 * gap, 0};
  HDC measure = GetDC(NULL);
  HGDIOBJ old_font = SelectObject(measure, Font);
  DrawTextW(measure, hint_text.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK);
  SelectObject(measure, old_font);
  ReleaseDC(NULL, measure);
  const int hint_height = std::max(2 * line, static_cast<int>(measured.bottom) + line / 2);
  const int client_height =
      gap + hint_height + gap + 2 * cell_height + gap + gap + button_height + gap;

  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  const DWORD ex_style = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
  RECT frame = {0, 0, client_width, client_height};
  AdjustWindowRectEx(&frame, style, FALSE, ex_style);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int x = work.left + std::max(0, static_cast<int>(work.right - work.left - width) / 2);
  const int y = work.top + std::max(0, static_cast<int>(work.bottom - work.top - height) / 2);
  Window = CreateWindowExW(ex_style, CHOOSER_CLASS, Interface_Text_Wide(T_CHOOSEWALLPAPER).c_str(),
                           style, x, y, width, height, owner, NULL, g_hInst, NULL);
  if (Window == NULL)
    return false;

  const RECT hint = {gap, gap, client_width - gap, gap + hint_height};
  Make_Child(L"STATIC", hint_text.c_str(), SS_LEFT, hint, -1);
  Tooltip =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, NULL, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Window, NULL, g_hInst, NULL);
  for (int i = 0; i < CHOOSER_CANDIDATES; i++) {
    const int left = gap + (i % COLUMNS) * (cell_width + gap);
    const int top = gap + hint_height + gap + (i / COLUMNS) * (cell_height + gap);
    const RECT cell = {left, top, left + cell_width, top + cell_height};
    HWND button = Make_Child(L"BUTTON", L"", BS_OWNERDRAW | WS_TABSTOP | (i == 0 ? WS_GROUP : 0),
                             cell, IDC_CHOOSER_FIRST + i);
    TOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Window;
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(Tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  const int more_width = static_cast<int>(120 * scale);
  const int more_top = client_height - gap - button_height;
  const RECT more = {client_width - gap - more_width, more_top, client_width - gap,
                     more_top + button_height};
  Make_Child(L"BUTTON", Interface_Text_Wide(T_CHOOSER_SIXMORE).c_str(),
             BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, more, IDC_CHOOSER_SIXMORE);
  return true;
}

}  // namespace

bool Make_Candidate_Thumbnail(const SSceneCode& code, int width, int height,
                              std::vector<unsigned int>* thumb)
{
  bool good = false;
  HDC screen = GetDC(NULL);
  try {
    CSceneCodeScope scope(code);
    // The primary screen's picture, as a change makes it on one monitor.
    const SRenderSize size = Fit_Render_Size(
        GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), Process_Render_Pixels());
    const SPicture picture = Render_To_Bitmap(screen, Single_Layout(size.Width, size.Height));
    if (!picture.Rows.empty()) {
      *thumb = Scale_Picture_Down(picture, width, height);
      good = true;
    }
  } catch (const std::bad_alloc&) {
    thumb->clear();
  }
  ReleaseDC(NULL, screen);
  return good;
}

bool Is_Chooser_Open()
{
  return Window != NULL;
}

void Bring_Chooser_Forward()
{
  if (Window == NULL)
    return;
  if (IsIconic(Window))
    ShowWindow(Window, SW_RESTORE);
  SetForegroundWindow(Window);
}

void Open_Chooser(HWND owner)
{
  if (Window != NULL) {
    Bring_Chooser_Forward();
    return;
  }
  if (IsBusy) {
    MessageBeep(MB_OK);
    return;
  }
  Chosen = -1;
  Base = Scene_Code_From_Settings(0, 0);
  Sequence = CRandomSequence(Get_Random_State());
  if (!Create_Chooser_Window(owner)) {
    MessageBeep(MB_OK);
    return;
  }
  // The chooser's own state stands for a change in progress: the tray menu
  // and the program's other drawing wait until it closes.
  IsBusy = true;
  {
    std::lock_guard<std::mutex> guard(Lock);
    Quit = false;
  }
  New_Round();
  Show_Round();
  Drawer = std::thread(Draw_Candidates, Window, ThumbWidth, ThumbHeight);
  ShowWindow(Window, SW_SHOWNORMAL);
  SetForegroundWindow(Window);
  SetFocus(GetDlgItem(Window, IDC_CHOOSER_FIRST));

  bool quit = false;
  WPARAM quit_code = 0;
  while (Window != NULL) {
    MSG message;
    const BOOL got = GetMessageW(&message, NULL, 0, 0);
    if (got == 0) {
      quit = true;
      quit_code = message.wParam;
      DestroyWindow(Window);
      break;
    }
    if (got < 0)
      break;
    if (Chooser_Key(message))
      continue;
    if (Window != NULL && IsDialogMessageW(Window, &message))
      continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  Stop_Drawer();
  if (Window != NULL)
    DestroyWindow(Window);
  Window = NULL;
  Tooltip = NULL;
  DeleteObject(Font);
  Font = NULL;
  // The program's sequence goes on after the seeds the chooser drew.
  Seed_Random(Sequence.Get_State());
  IsBusy = false;
  if (quit) {
    PostQuitMessage(static_cast<int>(quit_code));
    return;
  }
  if (Chosen >= 0)
    Install_Scene_Code(Slots[Chosen].Code);
  // A scheduled change that fell due while the chooser was open runs now, and
  // a code that a second start sent meanwhile opens.
  Ask_Catch_Up_Check();
  PostMessageW(owner, WM_OPEN_FORWARDED_CODE, 0, 0);
}
