// The Settings page: every control writes its setting the moment it changes.

#include "configurecontrols_win.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <prsht.h>

#include "configure_win.h"
#include "configurepage_win.h"
#include "configureres.h"
#include "deepfield.h"
#include "labelcontrast.h"
#include "qlassert.h"
#include "settings.h"
#include "stringtable.h"

namespace {

// Refreshed by Controls_Page_Proc on every message, so the helpers below can use the page window
// without a parameter.
HWND HDlg = NULL;

const int PAGE_TEXTS[][2] = {
    {IDC_SUNFLARES, T_SUNFLARES},
    {IDC_SUNS_NONE, T_NONE},
    {IDC_STARS_NONE, T_NONE},
    {IDC_NEBULAE_NONE, T_NONE},
    {IDC_SUNS_MANY, T_MANY},
    {IDC_STARS_MANY, T_MANY},
    {IDC_NEBULAE_MANY, T_MANY},
    {IDC_SUNS_TITLE, T_SUNS},
    {IDC_STARS_TITLE, T_STARS},
    {IDC_NEBULAE_TITLE, T_NEBULAE},
    {IDC_SUNCOLOR_GROUP, T_SUNSCOLOR},
    {IDC_NEBULACOLOR_GROUP, T_NEBULAECOLOR},
    {IDC_INTERVAL_GROUP, T_CHANGEWALLPAPER},
    {IDC_EVERY15MINUTES, T_EVERY15MINUTES},
    {IDC_EVERY30MINUTES, T_EVERY30MINUTES},
    {IDC_EVERYHOUR, T_EVERYHOUR},
    {IDC_EVERYDAY, T_EVERYDAY},
    {IDC_NEVER, T_NEVER},
    {IDC_SUN_CHOOSE, T_CHOOSE},
    {IDC_SUN_RANDOM, T_RANDOM},
    {IDC_SUN_MIXTURE, T_MIXTURE},
    {IDC_NEBULA_CHOOSE, T_CHOOSE},
    {IDC_NEBULA_RANDOM, T_RANDOM},
    {IDC_NEBULA_MIXTURE, T_MIXTURE},
    {IDC_RESTOREDEFAULTS, T_RESTOREDEFAULTS},
    {IDC_CHANGENOW, T_CHANGEWALLPAPER},
    {IDC_LOOK_LABEL, T_LOOK},
    {IDC_ONESKY, T_ONESKY},
};

// Radio buttons in the order of the values they stand for.
const int INTERVAL_BUTTONS[] = {IDC_EVERY15MINUTES, IDC_EVERY30MINUTES, IDC_EVERYHOUR, IDC_EVERYDAY,
                                IDC_NEVER};
// Position 0 has to stay the choose button, because Choose_Custom_Colour stores 0 for it.
const int SUN_COLOR_BUTTONS[] = {IDC_SUN_CHOOSE, IDC_SUN_RANDOM, IDC_SUN_MIXTURE};
const int NEBULA_COLOR_BUTTONS[] = {IDC_NEBULA_CHOOSE, IDC_NEBULA_RANDOM, IDC_NEBULA_MIXTURE};

// N is deduced from the array, so the search covers the whole group. IDC_EVERYHOUR in
// INTERVAL_BUTTONS gives 2; an id outside the group gives -1, by which On_Command tells interval
// buttons from other commands.
template <int N>
int Index_Of(const int (&ids)[N], int id)
{
  for (int i = 0; i < N; i++) {
    if (ids[i] == id) {
      return i;
    }
  }
  return -1;
}

// A value outside the group's choices (only ever edited in by hand) selects no
// button, so the page shows that none of its choices is in force.
template <int N>
void Select_Radio(const int (&ids)[N], int first, int last, int value)
{
  // CheckRadioButton clears the ids numbered from first to last and then checks one, so the two
  // limits must enclose the group.
  if (value >= 0 && value < N) {
    ::CheckRadioButton(HDlg, first, last, ids[value]);
  } else {
    for (int i = 0; i < N; i++) {
      ::CheckDlgButton(HDlg, ids[i], BST_UNCHECKED);
    }
  }
}

// The Choose labels are drawn in their custom colours. A colour too close to
// the page's would hide its label, so such a label is drawn in the normal text
// colour with a small swatch of the colour after its text.
COLORREF Label_Colour(int id)
{
  const CRegistryInt& colour = (id == IDC_SUN_CHOOSE) ? CustomSunColor : CustomNebulaColor;
  return static_cast<COLORREF>(colour.Get_Value()) & 0x00FFFFFF;
}

// What the page paints behind a label: the button face, or a theme's tab body.
COLORREF Page_Colour_Behind(int id)
{
  RECT area;
  ::GetWindowRect(::GetDlgItem(HDlg, id), &area);
  ::MapWindowPoints(NULL, HDlg, reinterpret_cast<POINT*>(&area), 2);
  const int x = area.right - 2;
  const int y = (area.top + area.bottom) / 2;
  HDC hdc_page = ::GetDC(HDlg);
  HDC hdc_mem = ::CreateCompatibleDC(hdc_page);
  HBITMAP pixel = ::CreateCompatibleBitmap(hdc_page, 1, 1);
  HGDIOBJ previous = ::SelectObject(hdc_mem, pixel);
  ::SetViewportOrgEx(hdc_mem, -x, -y, NULL);
  ::SendMessage(HDlg, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc_mem), 0);
  const COLORREF colour = ::GetPixel(hdc_mem, x, y);
  ::SelectObject(hdc_mem, previous);
  ::DeleteObject(pixel);
  ::DeleteDC(hdc_mem);
  ::ReleaseDC(HDlg, hdc_page);
  return colour == CLR_INVALID ? ::GetSysColor(COLOR_BTNFACE) : colour;
}

bool Needs_Swatch(int id)
{
  return !Is_Readable_On(Label_Colour(id), Page_Colour_Behind(id));
}

WNDPROC Original_Label_Proc[2] = {NULL, NULL};

int Label_Index(int id)
{
  return id == IDC_SUN_CHOOSE ? 0 : 1;
}

// A square as high as the text, a little after its end.
RECT Swatch_Rect(HWND label)
{
  wchar_t text[MAX_TEXT] = L"";
  const int length = ::GetWindowTextW(label, text, MAX_TEXT);
  HDC hdc = ::GetDC(label);
  HGDIOBJ old_font =
      ::SelectObject(hdc, reinterpret_cast<HGDIOBJ>(::SendMessage(label, WM_GETFONT, 0, 0)));
  SIZE extent = {0, 0};
  ::GetTextExtentPoint32W(hdc, text, length, &extent);
  ::SelectObject(hdc, old_font);
  ::ReleaseDC(label, hdc);
  RECT client;
  ::GetClientRect(label, &client);
  const int gap = extent.cy / 2;
  const int side = extent.cy - 2;
  RECT swatch;
  swatch.left = ::GetSystemMetrics(SM_CXMENUCHECK) + extent.cx + gap;
  swatch.top = (client.bottom - side) / 2;
  swatch.right = swatch.left + side;
  swatch.bottom = swatch.top + side;
  return swatch;
}

void Draw_Swatch(HWND label)
{
  const int id = ::GetDlgCtrlID(label);
  if (!Needs_Swatch(id)) {
    return;
  }
  const RECT swatch = Swatch_Rect(label);
  HDC hdc = ::GetDC(label);
  HBRUSH fill = ::CreateSolidBrush(Label_Colour(id));
  ::FillRect(hdc, &swatch, fill);
  ::DeleteObject(fill);
  ::FrameRect(hdc, &swatch, ::GetSysColorBrush(COLOR_WINDOWTEXT));
  ::ReleaseDC(label, hdc);
}

// The button paints itself on these; the swatch goes on top afterwards.
LRESULT CALLBACK Colour_Label_Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  const LRESULT result = ::CallWindowProcW(Original_Label_Proc[Label_Index(::GetDlgCtrlID(hwnd))],
                                           hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
    case WM_SETTEXT:
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
    case BM_SETCHECK:
    case BM_SETSTATE:
      Draw_Swatch(hwnd);
      break;
    default:
      break;
  }
  return result;
}

void Hook_Colour_Labels()
{
  const int labels[] = {IDC_SUN_CHOOSE, IDC_NEBULA_CHOOSE};
  for (int id : labels) {
    HWND label = ::GetDlgItem(HDlg, id);
    QL_ASSERT(label != NULL);
    Original_Label_Proc[Label_Index(id)] = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Colour_Label_Proc)));
  }
}

// Sets the text again, so the label repaints in its colour, and lets the page
// paint over a swatch that is no longer wanted.
void Repaint_Colour_Label(int id)
{
  Set_Dlg_Item_Text_Id(HDlg, id, T_CHOOSE);
  HWND label = ::GetDlgItem(HDlg, id);
  RECT area;
  ::GetWindowRect(label, &area);
  ::MapWindowPoints(NULL, HDlg, reinterpret_cast<POINT*>(&area), 2);
  ::RedrawWindow(HDlg, &area, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The looks in the order of their SceneStyle values.
const int LOOK_TEXTS[] = {T_CLASSIC, T_DEEPFIELD, T_TELESCOPE};

void Enable_One_Sky()
{
  // One sky across the monitors needs a sky that is a function of direction.
  ::EnableWindow(::GetDlgItem(HDlg, IDC_ONESKY), Scene_Style() == SCENE_STYLE_TELESCOPE);
}

void Select_Look()
{
  ::SendDlgItemMessage(HDlg, IDC_LOOK_BOX, CB_SETCURSEL, static_cast<WPARAM>(Scene_Style()), 0);
  Enable_One_Sky();
}

// The items are texts of the language, filled again when it changes.
void Fill_Look_Box()
{
  ::SendDlgItemMessage(HDlg, IDC_LOOK_BOX, CB_RESETCONTENT, 0, 0);
  for (int text : LOOK_TEXTS) {
    ::SendDlgItemMessage(HDlg, IDC_LOOK_BOX, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(CStringTable::Get_Text(text)));
  }
  Select_Look();
}

void Set_Page_Texts()
{
  for (const auto& text : PAGE_TEXTS) {
    Set_Dlg_Item_Text_Id(HDlg, text[0], text[1]);
  }
  Fill_Look_Box();
}

void Set_Page_Controls()
{
  ::CheckDlgButton(HDlg, IDC_SUNFLARES, ShowSunFlare.Get_Value() ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(HDlg, IDC_ONESKY, SkyAcrossMonitors.Get_Value() ? BST_CHECKED : BST_UNCHECKED);
  Init_Slider(HDlg, IDC_SLIDER_SUNS, FactorNumSuns);
  Init_Slider(HDlg, IDC_SLIDER_STARS, FactorNumStars);
  Init_Slider(HDlg, IDC_SLIDER_NEBULAE, FactorNumNebulae);
  // The interval range 1036..1043 also spans the nebula buttons and clears
  // them, so the nebula group is selected after it.
  Select_Radio(INTERVAL_BUTTONS, IDC_EVERY15MINUTES, IDC_NEVER, TextureTimerEnum.Get_Value());
  Select_Radio(SUN_COLOR_BUTTONS, IDC_SUN_CHOOSE, IDC_SUN_MIXTURE, SunColorEnum.Get_Value());
  Select_Radio(NEBULA_COLOR_BUTTONS, IDC_NEBULA_CHOOSE, IDC_NEBULA_MIXTURE,
               NebulaColorEnum.Get_Value());
  // Setting the texts again repaints both labels in the current custom colours.
  Repaint_Colour_Label(IDC_SUN_CHOOSE);
  Repaint_Colour_Label(IDC_NEBULA_CHOOSE);
  Select_Look();
}

// Returns false and leaves the result untouched when the chooser is cancelled or fails, so a
// caller must not read it then.
bool Choose_Colour(COLORREF initial, COLORREF* result)
{
  QL_ASSERT(HDlg != NULL);
  // Colours defined in the chooser are not kept from one opening to the next.
  COLORREF custom_colours[16] = {};
  CHOOSECOLOR choose = {};
  choose.lStructSize = sizeof(choose);
  choose.hwndOwner = HDlg;
  choose.rgbResult = initial;
  // The chooser needs room for 16 colours here, even though they are not read afterwards.
  choose.lpCustColors = custom_colours;
  // Without CC_RGBINIT the chooser would ignore the initial colour in rgbResult.
  choose.Flags = CC_RGBINIT;
  if (!::ChooseColor(&choose)) {
    return false;
  }
  *result = choose.rgbResult;
  return true;
}

void Choose_Custom_Colour(CRegistryInt& scheme, CRegistryInt& colour, int label_id)
{
  scheme.Set_Value(0);
  COLORREF chosen;
  if (Choose_Colour(static_cast<COLORREF>(colour.Get_Value()), &chosen)) {
    colour.Set_Value(static_cast<int32_t>(chosen));
    Repaint_Colour_Label(label_id);
  }
}

void Restore_Defaults()
{
  ShowSunFlare.Restore_Default();
  FactorNumSuns.Restore_Default();
  FactorNumStars.Restore_Default();
  FactorNumNebulae.Restore_Default();
  TextureTimerEnum.Restore_Default();
  SunColorEnum.Restore_Default();
  NebulaColorEnum.Restore_Default();
  CustomSunColor.Restore_Default();
  CustomNebulaColor.Restore_Default();
  SceneStyle.Restore_Default();
  SkyAcrossMonitors.Restore_Default();
  Set_Page_Controls();
}

bool On_Command(int id)
{
  int index = Index_Of(INTERVAL_BUTTONS, id);
  if (index >= 0) {
    TextureTimerEnum.Set_Value(index);
    return true;
  }
  switch (id) {
    case IDC_SUN_CHOOSE:
      Choose_Custom_Colour(SunColorEnum, CustomSunColor, IDC_SUN_CHOOSE);
      return true;
    case IDC_SUN_RANDOM:
    case IDC_SUN_MIXTURE:
      SunColorEnum.Set_Value(Index_Of(SUN_COLOR_BUTTONS, id));
      return true;
    case IDC_NEBULA_CHOOSE:
      Choose_Custom_Colour(NebulaColorEnum, CustomNebulaColor, IDC_NEBULA_CHOOSE);
      return true;
    case IDC_NEBULA_RANDOM:
    case IDC_NEBULA_MIXTURE:
      NebulaColorEnum.Set_Value(Index_Of(NEBULA_COLOR_BUTTONS, id));
      return true;
    case IDC_SUNFLARES:
      ShowSunFlare.Set_Value(::IsDlgButtonChecked(HDlg, IDC_SUNFLARES) == BST_CHECKED);
      return true;
    case IDC_ONESKY:
      SkyAcrossMonitors.Set_Value(::IsDlgButtonChecked(HDlg, IDC_ONESKY) == BST_CHECKED);
      return true;
    case IDC_RESTOREDEFAULTS:
      Restore_Defaults();
      return true;
    case IDC_CHANGENOW:
      Configure_Host().Change_Wallpaper();
      return true;
    case IDC_LOOK_BOX: {
      const LRESULT look = ::SendDlgItemMessage(HDlg, IDC_LOOK_BOX, CB_GETCURSEL, 0, 0);
      if (look >= SCENE_STYLE_CLASSIC && look <= SCENE_STYLE_TELESCOPE) {
        SceneStyle.Set_Value(static_cast<int32_t>(look));
      }
      Enable_One_Sky();
      return true;
    }
    default:
      return false;
  }
}

// The handle tells which slider moved. Read_Slider then asks the slider for its position, because
// the scroll message itself carries one only for the thumb codes.
void On_Scroll(HWND h_slider)
{
  switch (::GetDlgCtrlID(h_slider)) {
    case IDC_SLIDER_SUNS:
      Read_Slider(HDlg, IDC_SLIDER_SUNS, FactorNumSuns);
      break;
    case IDC_SLIDER_STARS:
      Read_Slider(HDlg, IDC_SLIDER_STARS, FactorNumStars);
      break;
    case IDC_SLIDER_NEBULAE:
      Read_Slider(HDlg, IDC_SLIDER_NEBULAE, FactorNumNebulae);
      break;
    default:
      break;
  }
}

INT_PTR On_Notify(const NMHDR* p_nmhdr)
{
  QL_ASSERT(p_nmhdr != NULL);
  return On_Page_Notify(p_nmhdr->code, PAGE_SETTINGS, Set_Page_Texts);
}

INT_PTR On_Ctl_Color_Static(HDC hdc, HWND control)
{
  QL_ASSERT(hdc != NULL);
  int id = ::GetDlgCtrlID(control);
  if (id != IDC_SUN_CHOOSE && id != IDC_NEBULA_CHOOSE) {
    return 0;
  }
  ::SetTextColor(hdc, Needs_Swatch(id) ? ::GetSysColor(COLOR_WINDOWTEXT) : Label_Colour(id));
  ::SetBkMode(hdc, TRANSPARENT);
  return reinterpret_cast<INT_PTR>(::GetStockObject(HOLLOW_BRUSH));
}

}  // namespace

INT_PTR CALLBACK Controls_Page_Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  HDlg = hwnd;
  switch (message) {
    case WM_INITDIALOG:
      Hook_Colour_Labels();
      Set_Page_Texts();
      Set_Page_Controls();
      return TRUE;
    case WM_NOTIFY:
      return On_Notify(reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND:
      return On_Command(LOWORD(wParam)) ? FALSE : TRUE;
    case WM_HSCROLL:
      On_Scroll(reinterpret_cast<HWND>(lParam));
      return FALSE;
    case WM_CTLCOLORSTATIC:
      return On_Ctl_Color_Static(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    default:
      return FALSE;
  }
}
