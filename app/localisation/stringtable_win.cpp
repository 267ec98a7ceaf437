#include "stringtable.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "qlassert.h"
#include "settings.h"
#include "widetext.h"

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
    "T_COPYSCENECODE",
    "T_OPENSCENECODE",
    "T_CHOOSEWALLPAPER",
    "T_CODE_PROMPT",
    "T_CODE_OPEN",
    "T_CODE_CANCEL",
    "T_CODE_EMPTY",
    "T_CODE_BADCHARACTER",
    "T_CODE_WRONGLENGTH",
    "T_CODE_WRONGCHECK",
    "T_CODE_UNKNOWNVERSION",
    "T_CODE_NEWERVERSION",
    "T_CODE_BADVALUE",
    "T_CODE_CLIPBOARDBUSY",
    "T_CODE_NONE",
    "T_CHOOSER_SIXMORE",
    "T_CHOOSER_HINT",
    "T_CHOOSER_DRAWING",
    "T_CHOOSER_FAILED",
};

// Keys added after the first language files: a file without them shows these
// English texts instead of an empty item.
const int FIRST_LATER_KEY = T_KEEPWALLPAPER;
const char* const LATER_KEY_ENGLISH[T_COUNT - FIRST_LATER_KEY] = {
    "Keep this wallpaper",
    "Previous wallpaper",
    "Open kept wallpapers",
    "Copy scene code",
    "Open scene code",
    "Choose a wallpaper",
    "Type or paste a scene code, e.g. 10000-02MT9-CNWDR-68BZZ-ZZR00-1KCK2:",
    "Open",
    "Cancel",
    "Type or paste a scene code first.",
    "This character cannot be part of a scene code:",
    "A scene code has 30 letters and digits (the dashes do not count). Number of letters and "
    "digits here:",
    "This code does not check out: a character is mistyped or two are swapped.",
    "This is not a scene code of any known format.",
    "This code was made by a newer version of Skyloom. Update Skyloom to open it.",
    "This code holds a value that Skyloom cannot draw.",
    "Another program is using the clipboard. The scene code was not copied; please try again.",
    "There is no scene code yet: no wallpaper has been made since Skyloom was installed.",
    "Six more",
    "Click a picture, or choose one with the arrow keys and Enter. Esc closes without a change.",
    "Drawing...",
    "Not enough memory for this picture.",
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

// The language files are ANSI text in their own code page; the wide reader
// decodes them with the system's ANSI code page, and the text goes back to
// exactly the bytes of the file.
std::wstring Wide_From_Ansi(const char* text)
{
  const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, NULL, 0);
  if (length <= 1)
    return std::wstring();
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length);
  wide.resize(static_cast<size_t>(length - 1));
  return wide;
}

// Cuts at most MAX_TEXT - 1 bytes, never inside a double-byte character.
void Ansi_From_Wide(const wchar_t* wide, char* slot)
{
  char text[4 * MAX_TEXT];
  const int written = WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof(text), NULL, NULL);
  if (written <= 0) {
    slot[0] = '\0';
    return;
  }
  text[sizeof(text) - 1] = '\0';
  size_t kept = 0;
  const size_t length = std::strlen(text);
  while (kept < length) {
    const size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[kept])) ? 2 : 1;
    if (kept + step > static_cast<size_t>(MAX_TEXT - 1))
      break;
    kept += step;
  }
  std::memcpy(slot, text, kept);
  slot[kept] = '\0';
}

}  // namespace

int CStringTable::LanguageCount = 0;

void CStringTable::Init()
{
  std::memset(Texts, 0, sizeof(Texts));
  // A table that starts again lists every language once.
  std::memset(Languages, 0, sizeof(Languages));
  LanguageCount = 0;

  char pattern[2000];
  std::snprintf(pattern, sizeof(pattern), "%s\\text_*.ini", AppDir.Get_Value());
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(Wide_File_Path(pattern).c_str(), &found);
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
    char file_name[MAX_TEXT];
    if (!Utf8_From_Wide(found.cFileName, file_name, sizeof(file_name)))
      continue;
    if (!Is_Language_File_Name(file_name))
      continue;
    char name[MAX_TEXT];
    const size_t name_length = std::strlen(file_name) - PREFIX_LENGTH - SUFFIX_LENGTH;
    std::snprintf(name, sizeof(name), "%.*s", static_cast<int>(name_length),
                  file_name + PREFIX_LENGTH);
    // Beyond the hundredth file, names are not listed, but the current language is still honoured.
    if (LanguageCount < MAX_LANGUAGES) {
      std::snprintf(Languages[LanguageCount], MAX_TEXT, "%s", name);
      ++LanguageCount;
    }
    if (std::strcmp(name, CurrentLanguage.Get_Value()) == 0)
      current_found = true;
    if (std::strcmp(name, "english") == 0)
      english_found = true;
  } while (FindNextFileW(search, &found));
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
    char path[4000];
    std::snprintf(path, sizeof(path), "%s\\text_%s.ini", AppDir.Get_Value(),
                  CurrentLanguage.Get_Value());
    // A missing key or file leaves the slot's text as it was; a newer key that
    // a language file lacks or leaves empty shows its English text.
    const std::wstring previous = Wide_From_Ansi(Texts[index]);
    const std::wstring fallback = index >= FIRST_LATER_KEY
                                      ? Wide_From_Ansi(LATER_KEY_ENGLISH[index - FIRST_LATER_KEY])
                                      : previous;
    const std::wstring wide_key = Wide_From_Ansi(key_name);
    wchar_t text[MAX_TEXT];
    GetPrivateProfileStringW(L"Text", wide_key.c_str(), fallback.c_str(), text, MAX_TEXT,
                             Wide_File_Path(path).c_str());
    text[MAX_TEXT - 1] = L'\0';
    if (index >= FIRST_LATER_KEY && text[0] == L'\0')
      Ansi_From_Wide(fallback.c_str(), Texts[index]);
    else
      Ansi_From_Wide(text, Texts[index]);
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
