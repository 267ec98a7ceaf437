/*
 * Gives the program's own windows a shared class setup, the display's scale and the system's
 * message font.
 */
#include "toolwindow_win.h"

#include "resource.h"
#include "shellstate_win.h"

bool Register_Tool_Window_Class(const wchar_t* class_name, WNDPROC procedure)
{
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof(window_class);
  // A class that is already registered keeps its first procedure; the one passed now is ignored.
  if (GetClassInfoExW(g_hInst, class_name, &window_class))
    return true;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = g_hInst;
  window_class.hCursor = LoadCursor(NULL, IDC_ARROW);
  window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  window_class.lpszClassName = class_name;
  window_class.hIcon = LoadIconW(g_hInst, MAKEINTRESOURCEW(IDI_IDLE));
  return RegisterClassExW(&window_class) != 0;
}

double Display_Scale()
{
  HDC screen = GetDC(NULL);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(NULL, screen);
  // For example 144 dpi gives 1.5; an unusable reading counts as unscaled.
  return dpi > 0 ? dpi / 96.0 : 1.0;
}

HFONT Create_Message_Font(NONCLIENTMETRICSW* metrics)
{
  *metrics = NONCLIENTMETRICSW();
  // The system checks this size to tell which form of the structure it fills, so it is set before
  // the call.
  metrics->cbSize = sizeof(*metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(*metrics), metrics, 0);
  return CreateFontIndirectW(&metrics->lfMessageFont);
}
