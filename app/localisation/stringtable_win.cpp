#include "stringtable.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "qlassert.h"
#include "settings.h"

namespace {

const char* const KEY_NAMES[T_COUNT] = {
    "T_LANGUAGE",
    "T_TRANSLATOR",
    "T_CHOOSE",
    "T_VERSION",
    "T_SUNFLARES",
    "T_NONE",
    "T_MANY",
    "T_SUNS",
    "T_STARS",
    "T_NEBULAE",
    "T_SUNSCOLOR",
    "T_NEBULAECOLOR",
    "T_RANDOM",
    "T_MIXTURE",
    "T_RESTOREDEFAULTS",
    "T_CHANGEWALLPAPER",
    "T_EVERY15MINUTES",
    "T_EVERY30MINUTES",
    "T_EVERYHOUR",
    "T_EVERYDAY",
    "T_NEVER",
    "T_INTRODUCTION",
    "T_PURCHASE",
    "T_SETTINGS",
    "T_OTHERPRODUCTS",
    "T_MOREINFO",
    "T_DOWNLOADFREETRIAL",
    "T_VISIT",
    "T_EMAIL",
    "T_INTERNET",
    "T_HELP",
    "T_EXIT",
    "T_CONFIRMEXIT",
    "T_BUSY",
    "T_KEEPWALLPAPER",
    "T_PREVIOUSWALLPAPER",
    "T_OPENKEPTWALLPAPERS",
};

// Keys added after the first language files: a file without them shows these
// English texts instead of an empty item.
const int FIRST_LATER_KEY = T_KEEPWALLPAPER;
const char* const LATER_KEY_ENGLISH[T_COUNT - FIRST_LATER_KEY] = {
    "Keep this wallpaper",
    "Previous wallpaper",
    "Open kept wallpapers",
};

const char* const FILE_PREFIX = "text_";
const char* const FILE_SUFFIX = ".ini";
const size_t PREFIX_LENGTH = 5;
const size_t SUFFIX_LENGTH = 4;

char Texts[T_COUNT][MAX_TEXT];
char Languages[MAX_LANGUAGES][MAX_TEXT];

// The listing's pattern can also match names it should not (short-name aliases,
// longer extensions), so each name is checked again.
bool Is_Language_File_Name(const char* file_name)
{
  const size_t length = std::strlen(file_name);
  if (length <= PREFIX_LENGTH + SUFFIX_LENGTH)
    return false;
  return _strnicmp(file_name, FILE_PREFIX, PREFIX_LENGTH) == 0 &&
         _stricmp(file_name + length - SUFFIX_LENGTH, FILE_SUFFIX) == 0;
}

}  // namespace

int CStringTable::LanguageCount = 0;

void CStringTable::Init()
{
  std::memset(Texts, 0, sizeof(Texts));

  char pattern[1000];
  std::snprintf(pattern, sizeof(pattern), "%s\\text_*.ini", AppDir.Get_Value());
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) {
    CurrentLanguage.Set_Value("");
    Load_Texts();
    return;
  }

  bool current_found = false;
  bool english_found = false;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      continue;
    if (!Is_Language_File_Name(found.cFileName))
      continue;
    char name[MAX_TEXT];
    const size_t name_length = std::strlen(found.cFileName) - PREFIX_LENGTH - SUFFIX_LENGTH;
    std::snprintf(name, sizeof(name), "%.*s", static_cast<int>(name_length),
                  found.cFileName + PREFIX_LENGTH);
    // Beyond the hundredth file, names are not listed, but the current language is still honoured.
    if (LanguageCount < MAX_LANGUAGES) {
      std::snprintf(Languages[LanguageCount], MAX_TEXT, "%s", name);
      ++LanguageCount;
    }
    if (std::strcmp(name, CurrentLanguage.Get_Value()) == 0)
      current_found = true;
    if (std::strcmp(name, "english") == 0)
      english_found = true;
  } while (FindNextFileA(search, &found));
  FindClose(search);

  if (!current_found)
    CurrentLanguage.Set_Value(english_found ? "english" : "");
  Load_Texts();
}

void CStringTable::Load_Texts()
{
  for (int index = 0; index < T_COUNT; ++index) {
    Load_Text(index, KEY_NAMES[index]);
  }
}

void CStringTable::Load_Text(int index, const char* key_name)
{
  QL_ASSERT((index >= 0) && (index < T_COUNT));
  QL_ASSERT(key_name != NULL);
  QL_ASSERT(::strlen(key_name) > 0);

  if (CurrentLanguage.Get_Value()[0] != '\0' && AppDir.Get_Value()[0] != '\0') {
    char path[2000];
    std::snprintf(path, sizeof(path), "%s\\text_%s.ini", AppDir.Get_Value(),
                  CurrentLanguage.Get_Value());
    // The default is a copy: source and destination of the read must not overlap.
    char previous[MAX_TEXT];
    std::memcpy(previous, Texts[index], sizeof(previous));
    const char* fallback =
        index >= FIRST_LATER_KEY ? LATER_KEY_ENGLISH[index - FIRST_LATER_KEY] : previous;
    GetPrivateProfileStringA("Text", key_name, fallback, Texts[index], MAX_TEXT, path);
    if (index >= FIRST_LATER_KEY && Texts[index][0] == '\0')
      std::snprintf(Texts[index], MAX_TEXT, "%s", fallback);
    Texts[index][MAX_TEXT - 1] = '\0';
  } else {
    std::snprintf(Texts[index], MAX_TEXT, "%s", key_name);
  }
}

const char* CStringTable::Get_Text(int index)
{
  QL_ASSERT((index >= 0) && (index < T_COUNT));
  return Texts[index];
}

const char* CStringTable::Get_Language(int index)
{
  QL_ASSERT((index >= 0) && (index < LanguageCount));
  return Languages[index];
}

const char* CStringTable::Get_Key_Name(int index)
{
  QL_ASSERT((index >= 0) && (index < T_COUNT));
  return KEY_NAMES[index];
}
