// weblaunch keeps its own copy of the home-page addresses; they must be the
// ones skyloom.exe shows, or the two programs would send users to different pages.

#include <gtest/gtest.h>

#include <string>

#include "homepage.h"
#include "makerinfo.h"

TEST(Addresses, LauncherAgreesWithSkyloom)
{
  EXPECT_STREQ(HOME_PAGE_URL, MAKER_HOME_PAGE_URL);
  EXPECT_STREQ(RESELLER_HOST, RESELLER_HOST_NAME);
  EXPECT_EQ(RESELLER_VENDOR_NUMBER, MAKER_VENDOR_NUMBER);

  char url[URL_SIZE];
  Format_Home_Page_Url(url, sizeof url, 1234);
  EXPECT_EQ("https://" + std::string(RESELLER_HOST) +
                "/softsell/visitor.cgi?affiliate=1234&action=site&vendor=" +
                std::to_string(RESELLER_VENDOR_NUMBER),
            url);
}
