#include "homepage.h"

#include <cstdio>
#include <cstring>

// Reserved example domains, the same as skyloom.exe shows.
const char* const MAKER_HOME_PAGE_URL = "https://www.example.com/skyloom/";
const char* const RESELLER_HOST_NAME = "reseller.example.net";
const int MAKER_VENDOR_NUMBER = 4711;

namespace {

// Matches the 100-character field the number is read through: 99 digits and a terminator.
const size_t MAX_DIGITS = 99;

bool Is_Digit(char c)
{
  return c >= '0' && c <= '9';
}

}  // namespace

int32_t Parse_Affiliate_Number(const char* installer_filename)
{
  if (installer_filename == NULL)
    return -1;
  const size_t length = strlen(installer_filename);
  if (length <= 4)
    return -1;

  // Walk left from the character in front of the four-character extension.
  size_t end = length - 4;
  size_t start = end;
  while (start > 0 && Is_Digit(installer_filename[start - 1]))
    start--;
  const size_t digits = end - start;
  if (digits == 0 || digits > MAX_DIGITS)
    return -1;

  int64_t value = 0;
  for (size_t i = start; i < end; i++) {
    value = value * 10 + (installer_filename[i] - '0');
    if (value > INT32_MAX)
      return -1;
  }
  return static_cast<int32_t>(value);
}

void Format_Home_Page_Url(char* url, size_t size, int32_t affiliate_number)
{
  if (url == NULL || size == 0)
    return;
  if (affiliate_number < 0) {
    snprintf(url, size, "%s", MAKER_HOME_PAGE_URL);
  } else {
    snprintf(url, size, "https://%s/softsell/visitor.cgi?affiliate=%d&action=site&vendor=%d",
             RESELLER_HOST_NAME, static_cast<int>(affiliate_number), MAKER_VENDOR_NUMBER);
  }
}
