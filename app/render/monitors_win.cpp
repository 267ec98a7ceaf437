/*
 * Collects the desktop's monitor rectangles: EnumDisplayMonitors calls Add_Monitor for each
 * monitor, and the SMonitorList passed through LPARAM gathers rectangles and count.
 */
#include <windows.h>

#include "monitors.h"
#include "qlassert.h"

namespace {

struct SMonitorList {
  SScreenRect* Rects;
  int MaxCount;
  int Count;
};

BOOL CALLBACK Add_Monitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
  SMonitorList* list = reinterpret_cast<SMonitorList*>(data);
  MONITORINFO info;
  ZeroMemory(&info, sizeof(info));
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info))
    return TRUE;
  const SScreenRect rect = {info.rcMonitor.left, info.rcMonitor.top,
                            info.rcMonitor.right - info.rcMonitor.left,
                            info.rcMonitor.bottom - info.rcMonitor.top};
  const bool primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
  // Counted before the capacity check, so Count can exceed MaxCount while nothing is written past
  // the array.
  const int index = list->Count++;
  if (index >= list->MaxCount)
    return TRUE;
  // The primary takes slot 0 and the monitor there moves to the primary's slot: A, B, P becomes P,
  // B, A.
  if (primary && index > 0) {
    list->Rects[index] = list->Rects[0];
    list->Rects[0] = rect;
  } else {
    list->Rects[index] = rect;
  }
  return TRUE;
}

}  // namespace

int Get_Monitor_Rects(SScreenRect* rects, int max_count)
{
  QL_ASSERT(rects != NULL);
  QL_ASSERT(max_count > 0);
  SMonitorList list = {rects, max_count, 0};
  // A failed enumeration leaves what it found so far; none means the single picture.
  EnumDisplayMonitors(NULL, NULL, Add_Monitor, reinterpret_cast<LPARAM>(&list));
  return list.Count;
}
