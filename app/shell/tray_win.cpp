#include "tray_win.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <cwchar>

#include "qlassert.h"
#include "resource.h"
#include "shellstate_win.h"
#include "widetext.h"

// The shipped 32-bit program hands the shell the first form of the wide icon data.
static_assert(sizeof(void*) != 4 || NOTIFYICONDATAW_V1_SIZE == 152, "first form of the icon data");

namespace {

HICON IconSysTray = NULL;
// Kept so the icon can be put back as it was when the notification area is recreated.
std::string CurrentTip = "Skyloom";

HICON Load_Small_Icon(int icon_id)
{
  return static_cast<HICON>(
      LoadImageA(g_hInst, MAKEINTRESOURCEA(icon_id), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
}

}  // namespace

void Fill_Tray_Icon_Data(NOTIFYICONDATAW* data, HWND hwnd, HICON icon, const char* tip)
{
  std::memset(data, 0, sizeof(*data));
  data->cbSize = NOTIFYICONDATAW_V1_SIZE;
  data->hWnd = hwnd;
  data->uID = TRAY_ICON_ID;
  data->uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data->uCallbackMessage = WM_TRAYICON;
  data->hIcon = icon;
  std::wstring wide = Wide_From_Utf8(tip);
  // Cut like any text: never between the halves of a character beyond the basic plane.
  size_t kept = wide.size() < static_cast<size_t>(MAX_TIP_LENGTH) ? wide.size() : MAX_TIP_LENGTH;
  if (kept > 0 && kept < wide.size() && wide[kept - 1] >= 0xD800 && wide[kept - 1] <= 0xDBFF)
    --kept;
  std::copy(wide.begin(), wide.begin() + static_cast<std::ptrdiff_t>(kept), data->szTip);
  data->szTip[kept] = L'\0';
}

void Add_Tray_Icon()
{
  QL_ASSERT(g_hInst != NULL);
  IconSysTray = Load_Small_Icon(IDI_IDLE);
  QL_ASSERT(IconSysTray != NULL);
  QL_ASSERT(m_hwndMainWnd != NULL);
  CurrentTip = "Skyloom";
  NOTIFYICONDATAW data;
  Fill_Tray_Icon_Data(&data, m_hwndMainWnd, IconSysTray, CurrentTip.c_str());
  // Without a notification area yet (early in a logon) this fails; the icon is
  // then added when the taskbar announces itself with "TaskbarCreated".
  Shell_NotifyIconW(NIM_ADD, &data);
}

void Restore_Tray_Icon()
{
  if (m_hwndMainWnd == NULL || IconSysTray == NULL)
    return;
  NOTIFYICONDATAW data;
  Fill_Tray_Icon_Data(&data, m_hwndMainWnd, IconSysTray, CurrentTip.c_str());
  Shell_NotifyIconW(NIM_ADD, &data);
}

void Modify_Tray_Icon(int icon_id, const char* tip)
{
  QL_ASSERT(tip != NULL);
  if (IconSysTray != NULL)
    DestroyIcon(IconSysTray);
  QL_ASSERT(g_hInst != NULL);
  IconSysTray = Load_Small_Icon(icon_id);
  QL_ASSERT(m_hwndMainWnd != NULL);
  CurrentTip = tip;
  NOTIFYICONDATAW data;
  Fill_Tray_Icon_Data(&data, m_hwndMainWnd, IconSysTray, CurrentTip.c_str());
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

void Delete_Tray_Icon()
{
  QL_ASSERT(m_hwndMainWnd != NULL);
  NOTIFYICONDATAW data;
  std::memset(&data, 0, sizeof(data));
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = m_hwndMainWnd;
  data.uID = TRAY_ICON_ID;
  // After a shell restart the icon may already be gone; the program ends normally anyway.
  Shell_NotifyIconW(NIM_DELETE, &data);
  if (IconSysTray != NULL) {
    DestroyIcon(IconSysTray);
    IconSysTray = NULL;
  }
}

void Show_Tray_Balloon(const wchar_t* text)
{
  QL_ASSERT(text != NULL);
  QL_ASSERT(m_hwndMainWnd != NULL);
  NOTIFYICONDATAW data;
  std::memset(&data, 0, sizeof(data));
  // The second form: the first that has balloons.
  data.cbSize = NOTIFYICONDATAW_V2_SIZE;
  data.hWnd = m_hwndMainWnd;
  data.uID = TRAY_ICON_ID;
  data.uFlags = NIF_INFO;
  data.dwInfoFlags = NIIF_WARNING;
  std::wcscpy(data.szInfoTitle, L"Skyloom");
  // Cut to what the field holds, with its terminator.
  const size_t room = sizeof(data.szInfo) / sizeof(data.szInfo[0]) - 1;
  std::wcsncpy(data.szInfo, text, room);
  data.szInfo[room] = L'\0';
  // Without a notification area the balloon is lost; the change has ended anyway.
  Shell_NotifyIconW(NIM_MODIFY, &data);
}
