#ifndef CLICKABLETEXT_WIN_H
#define CLICKABLETEXT_WIN_H

#include <windows.h>

// A static control (SS_NOTIFY) of a dialog that behaves as a hyperlink: blue,
// underlined, a hand cursor over it and one open per click. The page holding
// the control forwards set-cursor, static colouring, clicks and destruction.
class CClickableText {
public:
  CClickableText();
  ~CClickableText();

  void Attach(HWND hwnd, int control_id);
  void Set_Url(const char* url);
  void Open_Url();
  bool Is_Cursor_Over();
  bool On_Set_Cursor();
  HBRUSH On_Ctl_Color(HDC hdc);
  void Load_Hand_Cursor();
  void Destroy_Hand_Cursor();
  void Destroy_Font();

  HWND Get_HWnd() const { return HWnd; }

private:
  void Make_Underline_Font();

  char Url[1000];
  HWND ParentHWnd;
  HWND HWnd;
  HCURSOR HandCursor;
  // The underlined copy of the control's font, made when the link is attached
  // and released with the page window, so repaints make no new fonts.
  HFONT UnderlineFont;
};

#endif
