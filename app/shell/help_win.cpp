/*
 * Opens the installed help page and supplies the home page address for this installation.
 * Parse_Affiliate_Number has to run before Get_Home_Page_Url, which otherwise works with 0 and
 * returns the maker's page.
 */
#include "help.h"

#include <windows.h>

#include <cstdio>

#include "affiliate.h"
#include "makerinfo.h"
#include "opendocument.h"
#include "programfolder.h"
#include "settings.h"

int32_t AffiliateNumber = 0;

void Open_Help()
{
  if (AppDir.Get_Value()[0] == '\0') {
    MessageBeep(MB_OK);
    return;
  }
  char path[1000];
  std::snprintf(path, sizeof(path), "%s\\help.htm", AppDir.Get_Value());
  Set_Current_Directory_To_Exe();
  Open_Document(path);
}

void Parse_Affiliate_Number()
{
  int32_t number = 0;
  // Without a number in the file name, AffiliateNumber keeps its 0.
  if (Parse_Affiliate_Text(InstallerFilename.Get_Value(), &number))
    AffiliateNumber = number;
}

void Get_Home_Page_Url(char* url, int size)
{
  Format_Home_Page_Url(url, size, AffiliateNumber, HOME_PAGE_URL, RESELLER_HOST,
                       RESELLER_VENDOR_NUMBER);
}
