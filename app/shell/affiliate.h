#ifndef AFFILIATE_H
#define AFFILIATE_H

#include <cstdint>

// The affiliate number carried by an installer's file name: the digits just in
// front of its four-character extension ("setup_1234.exe" gives 1234). Returns
// false when there is none; a run of more than 99 digits or one beyond the signed
// 32-bit range is treated as none too.
bool Parse_Affiliate_Text(const char* installer_filename, int32_t* number);

// The home page: the maker's page, or the reseller's visitor page when affiliate > 0.
// Always terminated; cut to size characters including the terminator.
void Format_Home_Page_Url(char* url, int size, int32_t affiliate, const char* home_page_url,
                          const char* reseller_host, int vendor_number);

#endif
