#ifndef HOMEPAGE_H
#define HOMEPAGE_H

// Addresses of the product's home page. skyloom.exe uses the same values; the
// launcher keeps its own copy because it shares no code with it, and a test
// checks that the two agree.

#include <cstddef>
#include <cstdint>

extern const char* const MAKER_HOME_PAGE_URL;
extern const char* const RESELLER_HOST_NAME;
extern const int MAKER_VENDOR_NUMBER;

const int INSTALLER_FILENAME_SIZE = 1000;
const int URL_SIZE = 2000;

// The digits just in front of the last four characters of the installer's file
// name (setup_1234.exe gives 1234), or -1 when there are none, when the run is
// longer than 99 digits or when its value does not fit a signed 32-bit number.
int32_t Parse_Affiliate_Number(const char* installer_filename);

// The maker's page for a negative affiliate number, otherwise the reseller's
// visitor page carrying it (0 included). Always terminated, cut to size.
void Format_Home_Page_Url(char* url, size_t size, int32_t affiliate_number);

#endif
