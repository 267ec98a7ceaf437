/*
 * Turns a dialog's static control into a link by answering the messages its page passes on. Attach
 * must come first: it finds the control and prepares the cursor and font that On_Set_Cursor and
 * On_Ctl_Color use later. Either resource may stay NULL, and then that effect is simply left out.
 * Before a second Attach the page has to call Destroy_Hand_Cursor, because Load_Hand_Cursor
 * asserts that no cursor is held.
 */
#include "clickabletext_win.h"

#include <cstdio>
#include <cstring>

#include "opendocument.h"
#include "qlassert.h"

namespace {
const int HELP_VIEWER_HAND_CURSOR = 106;
}

CClickableText::CClickableText()
    : ParentHWnd(NULL), HWnd(NULL), HandCursor(NULL), UnderlineFont(NULL)
{
  Url[0] = '\0';
}

CClickableText::~CClickableText()
{
  Destroy_Hand_Cursor();
  Destroy_Font();
}

void CClickableText::Attach(HWND hwnd, int control_id)
{
  QL_ASSERT(hwnd != NULL);
  ParentHWnd = hwnd;
  HWnd = ::GetDlgItem(hwnd, control_id);
  QL_ASSERT(HWnd != NULL);
  Load_Hand_Cursor();
  Make_Underline_Font();
}

// Some static controls select their own font after asking for colours, so the
// control is also given the underlined font to paint with.
void CClickableText::Make_Underline_Font()
{
  Destroy_Font();
  HFONT base = reinterpret_cast<HFONT>(::SendMessage(HWnd, WM_GETFONT, 0, 0));
  if (base == NULL) {
    base = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  }
  LOGFONT log_font;
  // If the font cannot be described, UnderlineFont stays NULL and On_Ctl_Color keeps the device
  // context's own font.
  if (::GetObject(base, sizeof(log_font), &log_font) != sizeof(log_font)) {
    return;
  }
  log_font.lfUnderline = TRUE;
  UnderlineFont = ::CreateFontIndirect(&log_font);
  if (UnderlineFont != NULL) {
    ::SendMessage(HWnd, WM_SETFONT, reinterpret_cast<WPARAM>(UnderlineFont), FALSE);
  }
}

void CClickableText::Set_Url(const char* url)
{
  QL_ASSERT(url != NULL);
  // Strictly less, to leave room for the terminator: 999 characters fit, 1000 do not.
  QL_ASSERT(::strlen(url) < sizeof(Url));
  ::snprintf(Url, sizeof(Url), "%s", url);
}

void CClickableText::Open_Url()
{
  QL_ASSERT(::strlen(Url) > 0);
  Open_Document(Url);
}

bool CClickableText::Is_Cursor_Over()
{
  QL_ASSERT(HWnd != NULL);
  POINT cursor;
  RECT rect;
  if (!::GetCursorPos(&cursor) || !::GetWindowRect(HWnd, &rect)) {
    return false;
  }
  return ::PtInRect(&rect, cursor) != FALSE;
}

bool CClickableText::On_Set_Cursor()
{
  if (HandCursor == NULL || !Is_Cursor_Over()) {
    return false;
  }
  ::SetCursor(HandCursor);
  // A dialog answers WM_SETCURSOR through DWLP_MSGRESULT; TRUE there stops default handling from
  // putting the arrow back.
  QL_ASSERT(ParentHWnd != NULL);
  ::SetWindowLongPtr(ParentHWnd, DWLP_MSGRESULT, TRUE);
  return true;
}

HBRUSH CClickableText::On_Ctl_Color(HDC hdc)
{
  ::SetTextColor(hdc, RGB(0, 0, 255));
  ::SetBkMode(hdc, TRANSPARENT);
  if (UnderlineFont != NULL) {
    ::SelectObject(hdc, UnderlineFont);
  }
  return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
}

void CClickableText::Load_Hand_Cursor()
{
  QL_ASSERT(HandCursor == NULL);
  char windows_dir[360];
  char viewer_path[360 + 20];
  UINT length = ::GetWindowsDirectory(windows_dir, sizeof(windows_dir));
  // A result of the buffer size or more is the size needed, not a length. The longest accepted
  // folder, 359 characters, plus 13 for the file name and a terminator takes 373 of the 380 bytes.
  if (length > 0 && length < sizeof(windows_dir)) {
    ::snprintf(viewer_path, sizeof(viewer_path), "%s\\winhlp32.exe", windows_dir);
    HMODULE viewer = ::LoadLibraryEx(viewer_path, NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (viewer != NULL) {
      HCURSOR cursor = ::LoadCursor(viewer, MAKEINTRESOURCE(HELP_VIEWER_HAND_CURSOR));
      if (cursor != NULL) {
        // The loaded cursor belongs to the viewer module, so it is copied before FreeLibrary.
        HandCursor = ::CopyIcon(cursor);
      }
      ::FreeLibrary(viewer);
    }
  }
  // Current help viewers carry no hand cursor; the system has had one since
  // Windows 2000, so links show a hand either way.
  if (HandCursor == NULL) {
    HCURSOR system_hand = ::LoadCursor(NULL, IDC_HAND);
    if (system_hand != NULL) {
      HandCursor = ::CopyIcon(system_hand);
    }
  }
}

void CClickableText::Destroy_Hand_Cursor()
{
  if (HandCursor != NULL) {
    ::DestroyCursor(HandCursor);
    HandCursor = NULL;
  }
}

void CClickableText::Destroy_Font()
{
  if (UnderlineFont != NULL) {
    ::DeleteObject(UnderlineFont);
    UnderlineFont = NULL;
  }
}
