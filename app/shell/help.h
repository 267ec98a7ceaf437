#ifndef HELP_H
#define HELP_H

#include <cstdint>

// The affiliate number from the installer's file name; 0 when there is none.
extern int32_t AffiliateNumber;

// Opens help.htm of the installation folder; a beep when that is unknown.
void Open_Help();
// The home page for this installation's affiliate (Format_Home_Page_Url).
void Get_Home_Page_Url(char* url, int size);
// Reads AffiliateNumber from the InstallerFilename setting; called once at start.
void Parse_Affiliate_Number();

#endif
