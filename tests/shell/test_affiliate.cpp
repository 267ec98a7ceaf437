/*
 * Checks how an affiliate number is read from the digits right in front of a file name's
 * extension, and how the home page address is built with or without such a number. The parser runs
 * through a table of names, the address builder through direct calls that write into fixed
 * buffers.
 */
#include <gtest/gtest.h>

#include <string>

#include "affiliate.h"

namespace {

struct SAffiliateCase {
  const char* FileName;
  bool Found;
  int32_t Number;
};

TEST(Affiliate, DigitsInFrontOfTheExtension)
{
  const std::string hundred_digits(100, '7');
  // 98 zeros and a 1 make 99 digits, the longest run that is accepted; leading zeros do not count
  // as overflow.
  const std::string ninety_nine_ones = "setup_" + std::string(98, '0') + "1.exe";
  const std::string too_long = "s" + hundred_digits + ".exe";
  const SAffiliateCase cases[] = {
      {"setup_1234.exe", true, 1234},
      {"setup1234.zip", true, 1234},
      {"setup.exe", false, 0},
      {"a1.exe", true, 1},
      {"setup_0.exe", true, 0},
      {"", false, 0},
      {".exe", false, 0},
      {"1.exe", true, 1},  // the run may reach the first character
      {"12345678.exe", true, 12345678},
      {"setup_12.3.exe", true, 3},  // only the run right in front of the extension
      {"setup_12a.exe", false, 0},
      {"setup_2147483647.exe", true, 2147483647},
      {"setup_2147483648.exe", false, 0},  // beyond the signed 32-bit range: none
      {"setup_99999999999999999999.exe", false, 0},
      {ninety_nine_ones.c_str(), true, 1},
      {too_long.c_str(), false, 0},  // more than 99 digits: none
  };
  for (const SAffiliateCase& c : cases) {
    // No row expects -5, so finding it afterwards proves that a failed parse left the output
    // alone.
    int32_t number = -5;
    EXPECT_EQ(Parse_Affiliate_Text(c.FileName, &number), c.Found) << c.FileName;
    EXPECT_EQ(number, c.Found ? c.Number : -5) << c.FileName;
  }
}

TEST(Affiliate, HomePageAddress)
{
  char url[1000];
  // Zero and negative numbers mean no affiliate and give the plain home page; the positive 1234
  // below switches to the reseller's address.
  Format_Home_Page_Url(url, sizeof(url), 0, "https://home.example/", "reseller.example", 4711);
  EXPECT_STREQ(url, "https://home.example/");
  Format_Home_Page_Url(url, sizeof(url), -3, "https://home.example/", "reseller.example", 4711);
  EXPECT_STREQ(url, "https://home.example/");
  Format_Home_Page_Url(url, sizeof(url), 1234, "https://home.example/", "reseller.example", 4711);
  EXPECT_STREQ(
      url, "https://reseller.example/softsell/visitor.cgi?affiliate=1234&action=site&vendor=4711");
  // Cut to the buffer, terminator included.
  char small[20];
  Format_Home_Page_Url(small, sizeof(small), 1234, "https://home.example/", "reseller.example",
                       4711);
  // Twenty bytes leave room for 19 characters and the terminator.
  EXPECT_STREQ(small, "https://reseller.ex");
}

}  // namespace
