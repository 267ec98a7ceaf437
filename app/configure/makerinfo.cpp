/*
 * Defines the addresses, reseller data and product entries that makerinfo.h declares; the include
 * is needed because the header's extern declarations give these constants external linkage.
 */
#include "makerinfo.h"

// Reserved example domains: the real addresses are set when the product is published.
const char* const HOME_PAGE_URL = "https://www.example.com/skyloom/";
const char* const WEB_SITE_TEXT = "www.example.com";
const char* const EMAIL_ADDRESS = "sky@example.com";

// A bare host name, without scheme or path.
const char* const RESELLER_HOST = "reseller.example.net";
const int RESELLER_VENDOR_NUMBER = 4711;

// Entries are filled by position, so their strings must follow the field order of SProduct. An
// entry too many does not compile, but one too few leaves a last element of null pointers.
const SProduct PRODUCTS[PRODUCT_COUNT] = {
    {"Tidewatch",
     "The phase of the moon and the tides of your coast, always in a corner of your desktop.",
     "Price: US$ 14.95", "https://www.example.com/tidewatch/",
     "https://download.example.org/quillon/tidewatch_setup.exe",
     "https://www.example.com/tidewatch/buy.htm"},
    {"Emberclock", "A screen saver of a slow log fire with a quiet clock in its glow.",
     "Price: US$ 9.95", "https://www.example.com/emberclock/",
     "https://download.example.org/quillon/emberclock_setup.exe",
     "https://www.example.com/emberclock/buy.htm"},
    {"Leafcast",
     "Falling leaves of the season drift across your desktop, thicker when the wind rises.",
     "Price: US$ 12.95", "https://www.example.com/leafcast/",
     "https://download.example.org/quillon/leafcast_setup.exe",
     "https://www.example.com/leafcast/buy.htm"},
};
