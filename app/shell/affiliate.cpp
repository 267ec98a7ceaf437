/*
 * Reads a number from the end of an installer's file name and builds the home page address that
 * can carry it. The parser scans backwards from the extension and writes its result only on
 * success.
 */
#include "affiliate.h"

#include <cstdio>
#include <cstring>

#include "qlassert.h"

namespace {

const int MAX_DIGITS = 99;  // the number is read through a 100-character field
const int EXTENSION_LENGTH = 4;

}  // namespace

bool Parse_Affiliate_Text(const char* installer_filename, int32_t* number)
{
  QL_ASSERT(installer_filename != NULL && number != NULL);
  char text[1000];
  std::snprintf(text, sizeof(text), "%s", installer_filename);
  const int length = static_cast<int>(std::strlen(text));
  if (length <= EXTENSION_LENGTH)
    return false;

  // For "setup_1234.exe" the length is 14, so last is 9; first moves from 10 down to 6, which
  // gives 4 digits.
  const int last = length - EXTENSION_LENGTH - 1;
  int first = last + 1;
  while (first > 0 && text[first - 1] >= '0' && text[first - 1] <= '9')
    --first;
  const int digits = last - first + 1;
  if (digits == 0 || digits > MAX_DIGITS)
    return false;

  int64_t value = 0;
  for (int i = first; i <= last; ++i) {
    value = value * 10 + (text[i] - '0');
    // Checked after every digit, so even 99 digits cannot overflow the 64-bit value.
    if (value > INT32_MAX)
      return false;
  }
  *number = static_cast<int32_t>(value);
  return true;
}

void Format_Home_Page_Url(char* url, int size, int32_t affiliate, const char* home_page_url,
                          const char* reseller_host, int vendor_number)
{
  QL_ASSERT(url != NULL);
  QL_ASSERT(size > 0);
  // A file name such as "setup_0.exe" parses to 0 and therefore gets the maker's page too.
  if (affiliate <= 0) {
    std::snprintf(url, static_cast<size_t>(size), "%s", home_page_url);
  } else {
    std::snprintf(url, static_cast<size_t>(size),
                  "https://%s/softsell/visitor.cgi?affiliate=%d&action=site&vendor=%d",
                  reseller_host, static_cast<int>(affiliate), vendor_number);
  }
}
