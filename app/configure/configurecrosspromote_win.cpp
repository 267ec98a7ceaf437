// The Other products page: three panels with a picture, texts and three links each.

#include "configurecrosspromote_win.h"

#include <windows.h>
#include <prsht.h>

#include <cstdio>

#include "clickabletext_win.h"
#include "configure_win.h"
#include "configurepage_win.h"
#include "configureres.h"
#include "makerinfo.h"
#include "qlassert.h"
#include "settings.h"
#include "stringtable.h"

namespace {

// Ties the controls of one panel to a product, so the order of the panels is free to differ from
// the order of PRODUCTS.
struct SPanel {
  int Product;  // index into PRODUCTS
  int NameId;
  int DescriptionId;
  int PriceId;
  int MoreInfoId;
  int DownloadId;
  int PurchaseId;
};

// In the order the page handles them: left, right, middle.
const SPanel PANELS[PRODUCT_COUNT] = {
    {0, IDC_PRODUCT1_NAME, IDC_PRODUCT1_DESCRIPTION, IDC_PRODUCT1_PRICE, IDC_PRODUCT1_MOREINFO,
     IDC_PRODUCT1_DOWNLOAD, IDC_PRODUCT1_PURCHASE},
    {2, IDC_PRODUCT3_NAME, IDC_PRODUCT3_DESCRIPTION, IDC_PRODUCT3_PRICE, IDC_PRODUCT3_MOREINFO,
     IDC_PRODUCT3_DOWNLOAD, IDC_PRODUCT3_PURCHASE},
    {1, IDC_PRODUCT2_NAME, IDC_PRODUCT2_DESCRIPTION, IDC_PRODUCT2_PRICE, IDC_PRODUCT2_MOREINFO,
     IDC_PRODUCT2_DOWNLOAD, IDC_PRODUCT2_PURCHASE},
};

const int LINK_COUNT = PRODUCT_COUNT * 3;

HWND HDlg = NULL;
// These objects outlive the page window, so WM_DESTROY has to release what they hold. When the
// page opens again, Attach asserts that no hand cursor is left over.
CClickableText Links[LINK_COUNT];

// Control id, text key and address of link i (panel i / 3, kind i % 3).
int Link_Control(int i)
{
  // For link 4, 4 / 3 is 1, the row of product 2, and 4 % 3 is 1, its download link. Link_Control,
  // Link_Text and Link_Url must list the three kinds in the same order.
  const SPanel& panel = PANELS[i / 3];
  const int ids[3] = {panel.MoreInfoId, panel.DownloadId, panel.PurchaseId};
  return ids[i % 3];
}

int Link_Text(int i)
{
  const int keys[3] = {T_MOREINFO, T_DOWNLOADFREETRIAL, T_PURCHASE};
  return keys[i % 3];
}

const char* Link_Url(int i)
{
  const SProduct& product = PRODUCTS[PANELS[i / 3].Product];
  const char* urls[3] = {product.InfoUrl, product.DownloadUrl, product.PurchaseUrl};
  return urls[i % 3];
}

// Runs when the page opens and again on each activation, which brings in a language chosen
// meanwhile on the Introduction page.
void Set_Page_Texts()
{
  for (int i = 0; i < LINK_COUNT; i++) {
    Set_Dlg_Item_Text_Id(HDlg, Link_Control(i), Link_Text(i));
  }
}

void On_Init_Dialog()
{
  Set_Page_Texts();
  for (const SPanel& panel : PANELS) {
    const SProduct& product = PRODUCTS[panel.Product];
    ::SetDlgItemText(HDlg, panel.NameId, product.Name);
    ::SetDlgItemText(HDlg, panel.DescriptionId, product.Description);
    ::SetDlgItemText(HDlg, panel.PriceId, product.Price);
  }
  for (int i = 0; i < LINK_COUNT; i++) {
    // Cuts an address to 999 characters, the most that the assertion in Set_Url accepts.
    char url[1000];
    ::snprintf(url, sizeof(url), "%s", Link_Url(i));
    Links[i].Attach(HDlg, Link_Control(i));
    Links[i].Set_Url(url);
  }
}

INT_PTR On_Notify(const NMHDR* p_nmhdr)
{
  QL_ASSERT(p_nmhdr != NULL);
  return On_Page_Notify(p_nmhdr->code, PAGE_OTHER_PRODUCTS, Set_Page_Texts);
}

INT_PTR On_Command(int id, int code)
{
  for (int i = 0; i < LINK_COUNT; i++) {
    if (Link_Control(i) == id) {
      // Code 0 is the single click of a static control. The second click of a double click comes
      // with another code and opens nothing more.
      if (code == 0) {
        Links[i].Open_Url();
      }
      return FALSE;
    }
  }
  return TRUE;
}

INT_PTR On_Set_Cursor()
{
  // A link under the pointer has already set the message result, so the search ends there. FALSE
  // leaves the cursor to default handling.
  for (CClickableText& link : Links) {
    if (link.On_Set_Cursor()) {
      return TRUE;
    }
  }
  return FALSE;
}

INT_PTR On_Ctl_Color_Static(HDC hdc, HWND control)
{
  // Other static texts on the page ask here too; they match no link and get 0, the default
  // colours.
  for (CClickableText& link : Links) {
    if (link.Get_HWnd() == control) {
      return reinterpret_cast<INT_PTR>(link.On_Ctl_Color(hdc));
    }
  }
  return 0;
}

}  // namespace

INT_PTR CALLBACK Cross_Promote_Page_Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
  HDlg = hwnd;
  switch (message) {
    case WM_INITDIALOG:
      On_Init_Dialog();
      return TRUE;
    case WM_NOTIFY:
      return On_Notify(reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND:
      return On_Command(LOWORD(wParam), HIWORD(wParam));
    case WM_SETCURSOR:
      return On_Set_Cursor();
    case WM_CTLCOLORSTATIC:
      return On_Ctl_Color_Static(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DESTROY:
      // A window receives WM_DESTROY before its children are destroyed, so the picture controls
      // can still hand over their bitmaps.
      Release_Page_Bitmaps(hwnd);
      for (CClickableText& link : Links) {
        link.Destroy_Hand_Cursor();
        link.Destroy_Font();
      }
      return FALSE;
    default:
      return FALSE;
  }
}
