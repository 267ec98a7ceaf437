/*
 * Copies the shown wallpaper's scene code to the clipboard, and turns a code that is typed, given
 * as text or forwarded by a second start into the wallpaper. Text is decoded first, and a code
 * that reads goes to Install_Scene_Code, which refuses while a change runs. Text that does not
 * decode is shown in the dialog, which names the problem and stays open until a code reads or the
 * user cancels. A forwarded code waits in two file-level variables between Note_Forwarded_Code and
 * the posted message that leads to Open_Forwarded_Code.
 */
#include "scenecodecmd_win.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

#include "bitmapcapture_win.h"
#include "framedriver.h"
#include "history_win.h"
#include "monitors.h"
#include "qlassert.h"
#include "resource.h"
#include "scenecodesettings.h"
#include "settings.h"
#include "shellstate_win.h"
#include "stringtable.h"
#include "tray_win.h"
#include "wallpaperstyle.h"
#include "wallpaper.h"
#include "widetext.h"

namespace {

// How long another program may hold the clipboard before the copy gives up.
const int CLIPBOARD_TRIES = 20;
// With 20 tries the copy waits at most about 20 * 50 ms = 1 second, and the calling thread is
// blocked meanwhile.
const DWORD CLIPBOARD_WAIT_MS = 50;
// A forwarded code longer than any code plus generous spacing is cut here.
const DWORD MAX_FORWARDED_BYTES = 1000;
// Sizes the edit field's limit and both buffers in Utf8_Of_Window, so the three change together.
const int MAX_CODE_INPUT = 400;

// One slot: a newer code replaces one not yet opened. The flag, not the text, tells whether
// something waits, so an empty forwarded text still counts as a request.
std::string ForwardedCode;
bool HaveForwardedCode = false;

void Show_Message(HWND owner, int key, UINT icon)
{
  MessageBoxW(owner, Interface_Text_Wide(key).c_str(), L"Skyloom", icon | MB_OK | MB_SETFOREGROUND);
}

// What is wrong with a code, for the box: the language file's sentence and,
// where it helps, the character (with its number, for look-alikes and
// invisible ones) and its place, or the count of symbols.
std::wstring Problem_Text(const SSceneCodeResult& result)
{
  wchar_t detail[100] = L"";
  // Holds for an error value that the switch does not list.
  int key = T_CODE_WRONGCHECK;
  switch (result.Error) {
    case SCENE_CODE_EMPTY:
      key = T_CODE_EMPTY;
      break;
    case SCENE_CODE_BAD_CHARACTER: {
      key = T_CODE_BADCHARACTER;
      const std::wstring character = Wide_From_Utf8(result.Character.c_str());
      // A control character or one that cannot be converted is given by number alone: a tab at
      // position 3 adds " U+0009 (3)". Other ASCII is shown without its number, and from 0x80 up
      // both appear, since such a character may look like an ASCII one.
      if (result.CodePoint < 0x20 || result.CodePoint == 0x7F || character.empty()) {
        swprintf(detail, 100, L" U+%04X (%d)", result.CodePoint, result.Position);
      } else if (result.CodePoint >= 0x80) {
        swprintf(detail, 100, L" \x201C%ls\x201D U+%04X (%d)", character.c_str(), result.CodePoint,
                 result.Position);
      } else {
        swprintf(detail, 100, L" \x201C%ls\x201D (%d)", character.c_str(), result.Position);
      }
      break;
    }
    case SCENE_CODE_WRONG_LENGTH:
      key = T_CODE_WRONGLENGTH;
      swprintf(detail, 100, L" %d", result.Symbols);
      break;
    case SCENE_CODE_WRONG_CHECK:
      key = T_CODE_WRONGCHECK;
      break;
    case SCENE_CODE_UNKNOWN_VERSION:
      key = T_CODE_UNKNOWNVERSION;
      break;
    case SCENE_CODE_NEWER_VERSION:
      key = T_CODE_NEWERVERSION;
      break;
    case SCENE_CODE_BAD_VALUE:
    case SCENE_CODE_OK:
      key = T_CODE_BADVALUE;
      break;
  }
  return Interface_Text_Wide(key) + detail;
}

// Lives on the stack of Open_Scene_Code while the modal box runs. InitialText goes in; Code is
// filled only when the box ends with IDOK.
struct SCodeBox {
  std::string InitialText;
  SSceneCode Code;
};

// The edit box holds at most MAX_CODE_INPUT characters.
std::string Utf8_Of_Window(HWND window)
{
  wchar_t wide[MAX_CODE_INPUT + 1] = L"";
  GetWindowTextW(window, wide, MAX_CODE_INPUT + 1);
  // A UTF-16 unit needs at most 3 bytes in UTF-8, so 4 per unit leaves room to spare. A failed
  // conversion yields an empty string, which the caller then decodes like an empty field.
  char text[4 * MAX_CODE_INPUT + 1];
  return Utf8_From_Wide(wide, text, sizeof(text)) ? std::string(text) : std::string();
}

INT_PTR CALLBACK Code_Box_Proc(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
    case WM_INITDIALOG: {
      // Kept with the box because later messages do not carry the pointer; the IDOK branch reads
      // it back.
      SetWindowLongPtrW(box, DWLP_USER, lParam);
      const SCodeBox* state = reinterpret_cast<const SCodeBox*>(lParam);
      SetWindowTextW(box, Interface_Text_Wide(T_OPENSCENECODE).c_str());
      SetDlgItemTextW(box, IDC_CODE_PROMPT, Interface_Text_Wide(T_CODE_PROMPT).c_str());
      SetDlgItemTextW(box, IDOK, Interface_Text_Wide(T_CODE_OPEN).c_str());
      SetDlgItemTextW(box, IDCANCEL, Interface_Text_Wide(T_CODE_CANCEL).c_str());
      SendDlgItemMessageW(box, IDC_CODE_EDIT, EM_SETLIMITTEXT, MAX_CODE_INPUT, 0);
      SetDlgItemTextW(box, IDC_CODE_EDIT, Wide_From_Utf8(state->InitialText.c_str()).c_str());
      // Opened from the menu the field is empty, and the box starts without a complaint. Text that
      // failed in Open_Scene_Code_Text is decoded again here to show the reason at once.
      if (!state->InitialText.empty()) {
        const SSceneCodeResult result = Decode_Scene_Code(state->InitialText);
        if (result.Error != SCENE_CODE_OK)
          SetDlgItemTextW(box, IDC_CODE_PROBLEM, Problem_Text(result).c_str());
      }
      // Opened from the tray or another process: the box comes to the front.
      SetForegroundWindow(box);
      SetFocus(GetDlgItem(box, IDC_CODE_EDIT));
      SendDlgItemMessageW(box, IDC_CODE_EDIT, EM_SETSEL, 0, -1);
      // FALSE because the focus is already set; TRUE would let the dialog manager move it to its
      // default control.
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        SCodeBox* state = reinterpret_cast<SCodeBox*>(GetWindowLongPtrW(box, DWLP_USER));
        const SSceneCodeResult result =
            Decode_Scene_Code(Utf8_Of_Window(GetDlgItem(box, IDC_CODE_EDIT)));
        // The box stays open with the whole text selected, so typing or pasting replaces it.
        if (result.Error != SCENE_CODE_OK) {
          SetDlgItemTextW(box, IDC_CODE_PROBLEM, Problem_Text(result).c_str());
          HWND edit = GetDlgItem(box, IDC_CODE_EDIT);
          SetFocus(edit);
          SendMessageW(edit, EM_SETSEL, 0, -1);
          MessageBeep(MB_ICONWARNING);
          return TRUE;
        }
        // The code is only handed over here. Open_Scene_Code installs it after the box has closed.
        state->Code = result.Code;
        EndDialog(box, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(box, IDCANCEL);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

bool Put_On_Clipboard(HWND owner, const std::string& text)
{
  bool opened = false;
  for (int attempt = 0; attempt < CLIPBOARD_TRIES && !opened; attempt++) {
    opened = OpenClipboard(owner) != FALSE;
    if (!opened)
      Sleep(CLIPBOARD_WAIT_MS);
  }
  if (!opened)
    return false;
  bool put = false;
  // The clipboard requires movable memory. The size counts the terminator: 10 characters take 22
  // bytes.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (memory != NULL) {
    wchar_t* target = static_cast<wchar_t*>(GlobalLock(memory));
    if (target != NULL) {
      // A code is ASCII.
      for (size_t i = 0; i < text.size(); i++)
        target[i] = static_cast<unsigned char>(text[i]);
      target[text.size()] = L'\0';
      GlobalUnlock(memory);
      // EmptyClipboard also makes owner the clipboard's owner, which SetClipboardData relies on.
      // If either call fails, put stays false and the memory is freed below.
      put = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory) != NULL;
    }
    // The clipboard owns the memory once it took it.
    if (!put)
      GlobalFree(memory);
  }
  CloseClipboard();
  return put;
}

}  // namespace

void Copy_Scene_Code(HWND owner)
{
  std::string code;
  // Without a recorded code the text is made empty, so Copy_Code_Text gives the message for having
  // none.
  if (!Shown_Picture_Text("Code", &code))
    code.clear();
  Copy_Code_Text(owner, code);
}

bool Copy_Code_Text(HWND owner, const std::string& code)
{
  if (code.empty()) {
    Show_Message(owner, T_CODE_NONE, MB_ICONINFORMATION);
    return false;
  }
  if (!Put_On_Clipboard(owner, code)) {
    Show_Message(owner, T_CODE_CLIPBOARDBUSY, MB_ICONWARNING);
    return false;
  }
  return true;
}

void Open_Scene_Code(HWND owner, const char* initial_text)
{
  SCodeBox state;
  state.InitialText = initial_text != NULL ? initial_text : "";
  const INT_PTR answer = DialogBoxParamW(g_hInst, MAKEINTRESOURCEW(IDD_SCENE_CODE), owner,
                                         Code_Box_Proc, reinterpret_cast<LPARAM>(&state));
  // A box that could not be created returns 0 or -1, neither of which is IDOK, so an unfilled Code
  // is not installed.
  if (answer == IDOK)
    Install_Scene_Code(state.Code);
}

void Open_Scene_Code_Text(HWND owner, const std::string& text)
{
  const SSceneCodeResult result = Decode_Scene_Code(text);
  if (result.Error == SCENE_CODE_OK)
    Install_Scene_Code(result.Code);
  else
    Open_Scene_Code(owner, text.c_str());
}

void Note_Forwarded_Code(const void* data, DWORD size)
{
  // The data need not end in a zero, since the length is passed along: of 1500 bytes the first
  // 1000 are kept.
  const DWORD kept = size < MAX_FORWARDED_BYTES ? size : MAX_FORWARDED_BYTES;
  ForwardedCode.assign(static_cast<const char*>(data), kept);
  HaveForwardedCode = true;
}

void Open_Forwarded_Code(HWND owner)
{
  if (!HaveForwardedCode)
    return;
  // Copied and released before opening, because the box runs its own message loop, in which
  // another code may arrive. Clearing the flag afterwards would drop that one.
  const std::string text = ForwardedCode;
  HaveForwardedCode = false;
  Open_Scene_Code_Text(owner, text);
}

bool Install_Scene_Code(const SSceneCode& code)
{
  // Reached while a change runs, for example from a nested message loop, a second change is
  // refused with a beep.
  if (IsBusy) {
    MessageBeep(MB_OK);
    return false;
  }
  return Change_Wallpaper_To_Code(code);
}

std::wstring Interface_Text_Wide(int key)
{
  return CStringTable::Get_Wide_Text(key);
}

bool Find_Code_Switch(const char* command_line, std::string* code)
{
  QL_ASSERT(command_line != NULL && code != NULL);
  const char* found = NULL;
  for (const char* at = command_line; *at != '\0'; at++) {
    // The first match wins, wherever it stands in the line.
    if (_strnicmp(at, "-CODE", 5) == 0) {
      found = at + 5;
      break;
    }
  }
  if (found == NULL)
    return false;
  while (*found == ' ' || *found == '\t')
    found++;
  // When nothing follows the switch, end equals found: the code is empty and the result still
  // true.
  const char* end = found;
  // Quotes keep blanks: -code "AB CD" gives AB CD, but without quotes only AB. If the closing
  // quote is absent, the rest of the line is taken.
  if (*found == '"') {
    found++;
    end = std::strchr(found, '"');
    if (end == NULL)
      end = found + std::strlen(found);
  } else {
    while (*end != '\0' && *end != ' ' && *end != '\t')
      end++;
  }
  code->assign(found, static_cast<size_t>(end - found));
  return true;
}
