#include "stringtable.h"

#include <windows.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>

#include "languagefile.h"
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
    "T_FAILED_WRITE",
    "T_FAILED_INSTALL",
    "T_ONESKY",
    "T_LOOK",
    "T_CLASSIC",
    "T_DEEPFIELD",
    "T_TELESCOPE",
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
    "T_HISTORY",
    "T_HISTORY_TITLE",
    "T_HISTORY_SET",
    "T_HISTORY_KEEP",
    "T_HISTORY_DELETE",
    "T_HISTORY_OPENFOLDER",
    "T_HISTORY_SHOWN",
    "T_HISTORY_BROKEN",
};

// Keys added after the first language files: a file without them shows these
// English texts instead of an empty item.
const int FIRST_LATER_KEY = T_KEEPWALLPAPER;
const char* const LATER_KEY_ENGLISH[T_COUNT - FIRST_LATER_KEY] = {
    "Keep this wallpaper",
    "Previous wallpaper",
    "Open kept wallpapers",
    "The new wallpaper could not be saved: the disk is full or its folder cannot be written. The "
    "old wallpaper stays.",
    "Windows did not accept the new wallpaper. The old wallpaper stays.",
    "One sky across all monitors",
    "Look",
    "Classic",
    "Deep field",
    "Telescope",
    "Copy scene code",
    "Open scene code",
    "Choose a wallpaper",
    "Type or paste a scene code, e.g. 10000-02MT9-CNWDR-JRBZZ-ZZR00-1KC4P:",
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
    "History",
    "Skyloom history",
    "Set as wallpaper",
    "Keep",
    "Delete",
    "Open folder",
    "On the desktop",
    "Cannot be shown",
};

const char* const FILE_PREFIX = "text_";
const char* const FILE_SUFFIX = ".ini";
const size_t PREFIX_LENGTH = 5;
const size_t SUFFIX_LENGTH = 4;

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

// A text of 999 UTF-16 units takes at most three bytes a unit in UTF-8.
const int MAX_TEXT_BYTES = 3 * (MAX_TEXT - 1) + 1;
// Language files are a few kilobytes; beyond this, a file's rest is not read.
const DWORD MAX_FILE_BYTES = 1 << 20;

char Texts[T_COUNT][MAX_TEXT_BYTES];
wchar_t WideTexts[T_COUNT][MAX_TEXT];

bool Is_Available_Code_Page(unsigned code_page)
{
  // The UTF-16 and UTF-32 numbers and the aliases of the system's own pages are
  // no code page of 8-bit text.
  if (code_page <= CP_THREAD_ACP || code_page == CP_SYMBOL || code_page == 1200 ||
      code_page == 1201 || code_page == 12000 || code_page == 12001)
    return false;
  return IsValidCodePage(code_page) != FALSE;
}

// The whole file (its first MAX_FILE_BYTES) as UTF-16, decoded as its mark,
// its CODEPAGE line or its language says. False when it cannot be read.
bool Read_Language_File(const char* path, const char* language, std::u16string* text)
{
  text->clear();
  HANDLE file = CreateFileW(Wide_File_Path(path).c_str(), GENERIC_READ, FILE_SHARE_READ, NULL,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  std::string bytes(MAX_FILE_BYTES, '\0');
  DWORD size = 0;
  const BOOL read = ReadFile(file, &bytes[0], MAX_FILE_BYTES, &size, NULL);
  CloseHandle(file);
  if (!read)
    return false;
  bytes.resize(size);

  const SLanguageFileEncoding encoding =
      Language_File_Encoding(bytes.data(), bytes.size(), language, Is_Available_Code_Page);
  const char* start = bytes.data() + encoding.Skip;
  const size_t length = bytes.size() - encoding.Skip;
  if (encoding.Form != TEXT_CODE_PAGE) {
    // A last odd byte is half a unit and is left out.
    const bool little_end = encoding.Form == TEXT_UTF16LE;
    text->resize(length / 2);
    for (size_t i = 0; i < length / 2; ++i) {
      const unsigned char first = static_cast<unsigned char>(start[2 * i]);
      const unsigned char second = static_cast<unsigned char>(start[2 * i + 1]);
      (*text)[i] = little_end ? static_cast<char16_t>(first | (second << 8))
                              : static_cast<char16_t>((first << 8) | second);
    }
    return true;
  }
  // Line by line: a broken double-byte character at a line's end can then
  // never take the line end with it. Bytes that are no character of the code
  // page become its default character.
  const UINT code_page = encoding.CodePage == CODE_PAGE_SYSTEM ? CP_ACP : encoding.CodePage;
  std::wstring wide;
  size_t position = 0;
  while (position < length) {
    size_t end = position;
    while (end < length && start[end] != '\r' && start[end] != '\n')
      ++end;
    const int line_size = static_cast<int>(end - position);
    const int wide_length =
        line_size > 0 ? MultiByteToWideChar(code_page, 0, start + position, line_size, NULL, 0) : 0;
    if (wide_length > 0) {
      const size_t before = wide.size();
      wide.resize(before + static_cast<size_t>(wide_length));
      MultiByteToWideChar(code_page, 0, start + position, line_size, &wide[before], wide_length);
    }
    if (end < length)
      wide.push_back(static_cast<wchar_t>(start[end]));
    position = end + 1;
  }
  text->assign(wide.begin(), wide.end());
  return true;
}

// Sets a slot from UTF-16 text, cut at its first zero and at MAX_TEXT - 1 units.
void Store_Text(int index, std::u16string text)
{
  const size_t zero = text.find(u'\0');
  if (zero != std::u16string::npos)
    text.resize(zero);
  Cut_Text(&text, MAX_TEXT - 1);
  std::copy(text.begin(), text.end(), WideTexts[index]);
  WideTexts[index][text.size()] = L'\0';
  // Half a pair becomes the replacement character in UTF-8, never a lost text.
  if (!Utf8_From_Wide(WideTexts[index], Texts[index], MAX_TEXT_BYTES))
    Texts[index][0] = '\0';
}

void Store_Ascii(int index, const char* text)
{
  std::u16string wide;
  for (const char* p = text; *p != '\0'; ++p)
    wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
  Store_Text(index, wide);
}

// The current language's file, read once for all its keys. Applies is false
// when no language applies (every text is then its key name).
struct SLoadedFile {
  bool Applies;
  bool Readable;
  std::u16string Text;
};

SLoadedFile Load_Current_File()
{
  SLoadedFile loaded = {false, false, std::u16string()};
  if (CurrentLanguage.Get_Value()[0] == '\0' || AppDir.Get_Value()[0] == '\0')
    return loaded;
  loaded.Applies = true;
  char path[4000];
  std::snprintf(path, sizeof(path), "%s\\text_%s.ini", AppDir.Get_Value(),
                CurrentLanguage.Get_Value());
  loaded.Readable = Read_Language_File(path, CurrentLanguage.Get_Value(), &loaded.Text);
  return loaded;
}

void Load_Slot(int index, const char* key_name, const SLoadedFile& file)
{
  if (!file.Applies) {
    Store_Ascii(index, key_name);
    return;
  }
  // A missing key or file leaves the slot's text as it was; a newer key that
  // a language file lacks or leaves empty shows its English text.
  std::u16string text;
  const bool found = file.Readable && Find_Language_Text(file.Text, key_name, &text);
  if (index >= FIRST_LATER_KEY && (!found || text.empty() || text[0] == u'\0'))
    Store_Ascii(index, LATER_KEY_ENGLISH[index - FIRST_LATER_KEY]);
  else if (found)
    Store_Text(index, text);
}

}  // namespace

int CStringTable::LanguageCount = 0;

void CStringTable::Init()
{
  std::memset(Texts, 0, sizeof(Texts));
  std::memset(WideTexts, 0, sizeof(WideTexts));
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
  const SLoadedFile file = Load_Current_File();
  for (int index = 0; index < T_COUNT; ++index) {
    Load_Slot(index, KEY_NAMES[index], file);
  }
}

void CStringTable::Load_Text(int index, const char* key_name)
{
  QL_ASSERT((index >= 0) && (index < T_COUNT));
  QL_ASSERT(key_name != NULL);
  QL_ASSERT(::strlen(key_name) > 0);
  Load_Slot(index, key_name, Load_Current_File());
}

const char* CStringTable::Get_Text(int index)
{
  QL_ASSERT((index >= 0) && (index < T_COUNT));
  return Texts[index];
}

const wchar_t* CStringTable::Get_Wide_Text(int index)
{
  QL_ASSERT((index >= 0) && (index < T_COUNT));
  return WideTexts[index];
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
