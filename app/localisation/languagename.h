#ifndef LANGUAGENAME_H
#define LANGUAGENAME_H

#include <cstdint>

// Name of a Windows primary language identifier (the low 10 bits of a language
// identifier) in upper case, as in the LANG_ constants without their prefix;
// null when the identifier has no name.
const char* Get_Language_Name(uint16_t primary_language_id);

#endif
