#ifndef MAKERINFO_H
#define MAKERINFO_H

// Everything the program tells about its maker: every address it opens or
// shows, and the other products presented on the Other products page.

// The maker's home page, its visible form on the Introduction page and its e-mail address.
extern const char* const HOME_PAGE_URL;
extern const char* const WEB_SITE_TEXT;
extern const char* const EMAIL_ADDRESS;

// The reseller that counts visits for affiliates, and the maker's vendor number there.
extern const char* const RESELLER_HOST;
extern const int RESELLER_VENDOR_NUMBER;

struct SProduct {
  const char* Name;
  const char* Description;
  const char* Price;
  const char* InfoUrl;      // a page about the product
  const char* DownloadUrl;  // its trial installer
  const char* PurchaseUrl;  // where it is bought
};

// Left, middle and right panel of the Other products page.
const int PRODUCT_COUNT = 3;
extern const SProduct PRODUCTS[PRODUCT_COUNT];

#endif
