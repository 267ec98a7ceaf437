// The Settings page: every control writes its setting the moment it changes.

#include "configurecontrols_win.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <prsht.h>

#include "configure_win.h"
#include "configurepage_win.h"
#include "configureres.h"
#include "qlassert.h"
#include "settings.h"
#include "stringtable.h"

namespace {

// Refreshed by Controls_Page_Proc on every message, so the helpers below can use the page window
// without a parameter.
HWND HDlg = NULL;

// Each pair is a control id and the key of the text it shows. Set_Page_Texts walks the whole
// table, so a further translated control needs only a row here.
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

void Set_Page_Texts()
{
  for (const auto& text : PAGE_TEXTS) {
    Set_Dlg_Item_Text_Id(HDlg, text[0], text[1]);
  }
}

// Loads the controls from the stored settings, both when the page opens and after
// Restore_Defaults.
void Set_Page_Controls()
{
  ::CheckDlgButton(HDlg, IDC_SUNFLARES, ShowSunFlare.Get_Value() ? BST_CHECKED : BST_UNCHECKED);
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
  Set_Dlg_Item_Text_Id(HDlg, IDC_SUN_CHOOSE, T_CHOOSE);
  Set_Dlg_Item_Text_Id(HDlg, IDC_NEBULA_CHOOSE, T_CHOOSE);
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

// The scheme becomes 0 before the chooser opens, so cancelling still leaves the custom scheme in
// force, with its previous colour.
void Choose_Custom_Colour(CRegistryInt& scheme, CRegistryInt& colour, int label_id)
{
  scheme.Set_Value(0);
  COLORREF chosen;
  if (Choose_Colour(static_cast<COLORREF>(colour.Get_Value()), &chosen)) {
    colour.Set_Value(static_cast<int32_t>(chosen));
    Set_Dlg_Item_Text_Id(HDlg, label_id, T_CHOOSE);
  }
}

// The custom colours are restored before Set_Page_Controls runs, because the label repaint at its
// end reads them.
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
  Set_Page_Controls();
}

bool On_Command(int id)
{
  // The stored interval is the button's place in its group: IDC_EVERY15MINUTES stores 0 and
  // IDC_EVERYDAY stores 3.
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
      // Random stores 1 and mixture 2. The choose button has its own case because it also opens
      // the colour chooser.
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
      // The state is read from the box rather than flipped in the setting, so what is stored
      // agrees with what is shown.
      ShowSunFlare.Set_Value(::IsDlgButtonChecked(HDlg, IDC_SUNFLARES) == BST_CHECKED);
      return true;
    case IDC_RESTOREDEFAULTS:
      Restore_Defaults();
      return true;
    case IDC_CHANGENOW:
      Configure_Host().Change_Wallpaper();
      return true;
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

// Radio buttons also ask for their colours with WM_CTLCOLORSTATIC, which is how the two choose
// buttons get here. Returning 0 leaves a control to the default colours.
INT_PTR On_Ctl_Color_Static(HDC hdc, HWND control)
{
  QL_ASSERT(hdc != NULL);
  int id = ::GetDlgCtrlID(control);
  if (id != IDC_SUN_CHOOSE && id != IDC_NEBULA_CHOOSE) {
    return 0;
  }
  // The mask below clears the top byte, which is zero in an RGB COLORREF: a stored -1 becomes
  // 0x00FFFFFF, white.
  const CRegistryInt& colour = (id == IDC_SUN_CHOOSE) ? CustomSunColor : CustomNebulaColor;
  ::SetTextColor(hdc, static_cast<COLORREF>(colour.Get_Value()) & 0x00FFFFFF);
  ::SetBkMode(hdc, TRANSPARENT);
  return reinterpret_cast<INT_PTR>(::GetStockObject(HOLLOW_BRUSH));
}

}  // namespace

INT_PTR CALLBACK Controls_Page_Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  HDlg = hwnd;
  switch (message) {
    case WM_INITDIALOG:
      Set_Page_Texts();
      Set_Page_Controls();
      return TRUE;
    case WM_NOTIFY:
      return On_Notify(reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND:
      return On_Command(LOWORD(wParam)) ? FALSE : TRUE;
    case WM_HSCROLL:
      // For a trackbar lParam is the slider's window. The message also arrives during dragging, so
      // the setting follows the thumb.
      On_Scroll(reinterpret_cast<HWND>(lParam));
      return FALSE;
    case WM_CTLCOLORSTATIC:
      // Colour messages are an exception among dialog results: the brush is returned directly, not
      // through DWLP_MSGRESULT.
      return On_Ctl_Color_Static(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    default:
      return FALSE;
  }
}
