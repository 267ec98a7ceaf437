// The launcher's affiliate rule and home-page address.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "homepage.h"

namespace {

struct AffiliateCase {
  std::string installer_filename;
  int32_t expected;
};

std::string Digits(size_t count)
{
  return std::string(count, '7');
}

TEST(ParseAffiliateNumber, DigitsInFrontOfTheExtension)
{
  const AffiliateCase cases[] = {
      {"setup_1234.exe", 1234},
      {"setup1234.zip", 1234},  // any four-character ending is skipped
      {"setup.exe", -1},
      {"a1.exe", 1},
      {"setup_0.exe", 0},  // 0 is an affiliate here
      {"setup_0042.exe", 42},
      {"12345", 1},  // the run may start at the first character
      {"1.exe", 1},
      {".exe", -1},  // four characters or fewer: none
      {"1234", -1},
      {"", -1},
      {"setup_12x.exe", -1},  // the run must end right in front of the extension
      {"12_setup.exe", -1},
      {"setup_-5.exe", 5},         // a sign is not part of the run
      {"setup_\xB9\xB2.exe", -1},  // non-ASCII bytes are not digits
      {"setup_2147483647.exe", 2147483647},
      {"setup_2147483648.exe", -1},  // beyond the signed 32-bit range
      {"setup_99999999999999999999.exe", -1},
      {"setup_" + std::string(90, '0') + "12.exe", 12},
      {"x" + Digits(99) + ".exe", -1},             // fits the field, but not 32 bits
      {"x" + std::string(98, '0') + "5.exe", 5},   // 99 digits: still read
      {"x" + std::string(99, '0') + "5.exe", -1},  // 100 digits: beyond the field
  };
  for (const AffiliateCase& c : cases) {
    EXPECT_EQ(c.expected, Parse_Affiliate_Number(c.installer_filename.c_str()))
        << "for \"" << c.installer_filename << "\"";
  }
}

TEST(ParseAffiliateNumber, NullGivesNone)
{
  EXPECT_EQ(-1, Parse_Affiliate_Number(NULL));
}

TEST(FormatHomePageUrl, MakerPageWithoutAffiliate)
{
  char url[URL_SIZE];
  Format_Home_Page_Url(url, sizeof url, -1);
  EXPECT_STREQ(MAKER_HOME_PAGE_URL, url);
}

TEST(FormatHomePageUrl, ResellerPageCarriesTheNumber)
{
  char url[URL_SIZE];
  Format_Home_Page_Url(url, sizeof url, 0);
  EXPECT_STREQ(
      "https://reseller.example.net/softsell/visitor.cgi?affiliate=0&action=site&vendor=4711", url);
  Format_Home_Page_Url(url, sizeof url, 2147483647);
  EXPECT_NE(std::string::npos, std::string(url).find("?affiliate=2147483647&action=site&vendor="));
}

TEST(FormatHomePageUrl, SmallBufferIsCutAndTerminated)
{
  char url[12];
  memset(url, 'x', sizeof url);
  Format_Home_Page_Url(url, sizeof url, 1234);
  EXPECT_STREQ("https://res", url);
}

}  // namespace
