/*
 * Supplies what the pages of the configuration sheet have in common: localised control texts, the
 * sheet's notifications, sliders tied to float settings and the release of picture bitmaps. Pages
 * pass in their own window and settings, so no state is kept here.
 */
#include "configurepage_win.h"

#include <commctrl.h>
#include <prsht.h>

#include "configure_win.h"
#include "qlassert.h"
#include "settings.h"
#include "sliderscale.h"
#include "stringtable.h"

namespace {

BOOL CALLBACK Release_Bitmap_Of_Child(HWND child, LPARAM)
{
  char class_name[16] = "";
  ::GetClassName(child, class_name, sizeof(class_name));
  LONG_PTR style = ::GetWindowLongPtr(child, GWL_STYLE);
  // The class is tested too, because the same style bits mean something else on other controls.
  if (::lstrcmpi(class_name, "Static") == 0 && (style & SS_TYPEMASK) == SS_BITMAP) {
    // Setting a null image detaches the bitmap and returns its handle, so the control no longer
    // refers to it when it is deleted.
    HGDIOBJ bitmap = reinterpret_cast<HGDIOBJ>(::SendMessage(child, STM_SETIMAGE, IMAGE_BITMAP, 0));
    if (bitmap != NULL) {
      ::DeleteObject(bitmap);
    }
  }
  // FALSE would end the enumeration at this child.
  return TRUE;
}

}  // namespace

// A picture control loads its bitmap from the template but leaves it behind
// when it is destroyed; without this every opening of the sheet would keep
// the banner and the product pictures.
void Release_Page_Bitmaps(HWND page)
{
  ::EnumChildWindows(page, Release_Bitmap_Of_Child, 0);
}

void Set_Dlg_Item_Text_Id(HWND hdlg, int control_id, int text_id)
{
  QL_ASSERT(hdlg != NULL);
  QL_ASSERT((text_id >= 0) && (text_id < T_COUNT));
  HWND hwnd = ::GetDlgItem(hdlg, control_id);
  QL_ASSERT(hwnd != NULL);
  ::SetWindowTextW(hwnd, CStringTable::Get_Wide_Text(text_id));
}

INT_PTR On_Page_Notify(UINT code, int page, void (*set_page_texts)())
{
  switch (code) {
    case PSN_SETACTIVE:
      // Start_Page reads this value when the sheet is next opened.
      CurrentConfigureSheet.Set_Value(page);
      set_page_texts();
      return FALSE;
    case PSN_HELP:
      Configure_Host().Open_Help();
      return FALSE;
    default:
      return TRUE;
  }
}

void Init_Slider(HWND hwnd, int slider_id, const CRegistryFloat& setting)
{
  QL_ASSERT(hwnd != NULL);
  HWND h_slider = ::GetDlgItem(hwnd, slider_id);
  QL_ASSERT(h_slider != NULL);
  ::SendMessage(h_slider, TBM_SETRANGE, FALSE, MAKELPARAM(0, SLIDER_RANGE));
  ::SendMessage(h_slider, TBM_SETPOS, TRUE, Factor_To_Slider_Position(setting.Get_Value()));
}

void Read_Slider(HWND hwnd, int slider_id, CRegistryFloat& setting)
{
  QL_ASSERT(hwnd != NULL);
  HWND h_slider = ::GetDlgItem(hwnd, slider_id);
  QL_ASSERT(h_slider != NULL);
  // Position 349 is stored as 0.349, so a setting of 0.35 changes slightly once its slider is
  // read, but not when it is merely shown.
  int position = static_cast<int>(::SendMessage(h_slider, TBM_GETPOS, 0, 0));
  setting.Set_Value(Slider_Position_To_Factor(position));
}
