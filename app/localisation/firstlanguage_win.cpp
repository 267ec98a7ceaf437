/*
 * Picks the starting language by turning the thread locale into a language name and probing for
 * the matching text file.
 */
#include "firstlanguage.h"

#include <windows.h>

#include <cstdio>

#include "languagename.h"
#include "settings.h"

void Choose_First_Language()
{
  // The low 10 bits hold the primary language: 0x0407 gives 0x07, which leads to "GERMAN" and
  // text_german.ini.
  const uint16_t primary = static_cast<uint16_t>(GetThreadLocale() & 0x3FF);
  const char* name = Get_Language_Name(primary);
  // Set first, so that both an unnamed language and a missing file end with english.
  CurrentLanguage.Set_Value("english");
  if (name == nullptr)
    return;

  char lower[500];
  std::snprintf(lower, sizeof(lower), "%s", name);
  for (char* p = lower; *p != '\0'; ++p) {
    if (*p >= 'A' && *p <= 'Z')
      *p = static_cast<char>(*p - 'A' + 'a');
  }
  char path[1000];
  std::snprintf(path, sizeof(path), "%s\\text_%s.ini", AppDir.Get_Value(), lower);
  FILE* file = std::fopen(path, "r");
  if (file != nullptr) {
    std::fclose(file);
    CurrentLanguage.Set_Value(lower);
  }
}
