// The string table against real language files and the real registry (under Wine).
// The tests pass one by one and all in one process alike: Init starts the table afresh.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "languagefile.h"
#include "settings.h"
#include "stringtable.h"
#include "utf16_win.h"

namespace {

// Gives each test its own language folder and points AppDir at it. A test writes its files, sets
// CurrentLanguage and then calls Init; the table itself is static and carries over between tests.
class StringTable : public ::testing::Test {
protected:
  void SetUp() override
  {
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    // The process number keeps test processes that run side by side out of each other's files.
    Dir = std::string(temp) + "skyloom_strings_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(Dir.c_str(), NULL);
    AppDir.Set_Value(Dir.c_str());
  }

  // The files go first, because RemoveDirectoryA takes only an empty folder. The settings are put
  // back so that the next test does not start from this one's folder or language.
  void TearDown() override
  {
    for (const std::string& file : Files)
      DeleteFileA(file.c_str());
    RemoveDirectoryA(Dir.c_str());
    AppDir.Set_Value("");
    CurrentLanguage.Set_Value("english");
  }

  void Write(const std::string& name, const std::string& content)
  {
    // Binary mode keeps the line ends as given, so tests can use both "\n" and "\r\n". A failed
    // ASSERT_NE leaves only this helper, not the calling test.
    const std::string path = Dir + "\\" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
    Files.push_back(path);
  }

  // A file with every key, each text prefixed so its language shows.
  void Write_Full(const std::string& name, const std::string& prefix, int skip_index = -1)
  {
    std::string content = "[Text]\r\n";
    // The default skip_index of -1 matches no key. With the prefix "en" a line reads "T_HELP=en
    // T_HELP", so a text shows both its language and its key.
    for (int i = 0; i < T_COUNT; ++i) {
      if (i == skip_index)
        continue;
      content += std::string(CStringTable::Get_Key_Name(i)) + "=" + prefix + " " +
                 CStringTable::Get_Key_Name(i) + "\r\n";
    }
    Write(name, content);
  }

  // Key names as texts are the sign that no language is in use.
  void Expect_Key_Names()
  {
    for (int i = 0; i < T_COUNT; ++i)
      EXPECT_STREQ(CStringTable::Get_Text(i), CStringTable::Get_Key_Name(i));
  }

  std::string Dir;
  std::vector<std::string> Files;
};

TEST_F(StringTable, CurrentLanguageFoundLoadsItsTexts)
{
  Write_Full("text_english.ini", "en");
  // T_UNKNOWN is no key of the table, and its line must not disturb the others.
  Write("text_german.ini", "[Text]\nT_HELP=Hilfe\nT_EXIT=Beenden\nT_UNKNOWN=ignoriert\n");
  CurrentLanguage.Set_Value("german");
  CStringTable::Init();
  EXPECT_STREQ(CurrentLanguage.Get_Value(), "german");
  EXPECT_EQ(CStringTable::LanguageCount, 2);
  EXPECT_STREQ(CStringTable::Get_Text(T_HELP), "Hilfe");
  EXPECT_STREQ(CStringTable::Get_Text(T_EXIT), "Beenden");
  // Keys the file lacks stay empty at start-up.
  EXPECT_STREQ(CStringTable::Get_Text(T_SETTINGS), "");
  // The order of the list follows the directory listing, so either order passes.
  const std::string a = CStringTable::Get_Language(0), b = CStringTable::Get_Language(1);
  EXPECT_TRUE((a == "english" && b == "german") || (a == "german" && b == "english"));
}

TEST_F(StringTable, OnlyEnglishFallsBackToEnglish)
{
  // The chosen language has no file, so Init must also rewrite the setting to the language it
  // really uses.
  CurrentLanguage.Set_Value("german");
  Write_Full("text_english.ini", "en");
  CStringTable::Init();
  EXPECT_STREQ(CurrentLanguage.Get_Value(), "english");
  EXPECT_STREQ(CStringTable::Get_Text(T_HELP), "en T_HELP");
  EXPECT_EQ(CStringTable::LanguageCount, 1);
}

// Neither the chosen language nor English has a file. French is listed but not picked in their
// place: the setting becomes empty.
TEST_F(StringTable, OnlyFrenchGivesTheKeyNames)
{
  Write_Full("text_french.ini", "fr");
  CurrentLanguage.Set_Value("german");
  CStringTable::Init();
  EXPECT_STREQ(CurrentLanguage.Get_Value(), "");
  EXPECT_EQ(CStringTable::LanguageCount, 1);
  EXPECT_STREQ(CStringTable::Get_Language(0), "french");
  Expect_Key_Names();
}

TEST_F(StringTable, LanguageNamesAreCaseSensitive)
{
  // The file system ignores case, but the name taken from the file keeps its capital. So "german"
  // does not match "German", and English is used although the German file is listed.
  Write_Full("text_German.ini", "de");
  Write_Full("text_english.ini", "en");
  CurrentLanguage.Set_Value("german");
  CStringTable::Init();
  EXPECT_STREQ(CurrentLanguage.Get_Value(), "english");
  bool listed = false;
  for (int i = 0; i < CStringTable::LanguageCount; ++i) {
    listed = listed || std::string(CStringTable::Get_Language(i)) == "German";
  }
  EXPECT_TRUE(listed);
  EXPECT_STREQ(CStringTable::Get_Text(T_EXIT), "en T_EXIT");
}

// The folder exists but holds no files. Even "english" is then cleared from the setting, because
// there is nothing to load it from.
TEST_F(StringTable, NoFilesOrNoAppDirGiveKeyNames)
{
  CurrentLanguage.Set_Value("english");
  CStringTable::Init();
  EXPECT_STREQ(CurrentLanguage.Get_Value(), "");
  EXPECT_EQ(CStringTable::LanguageCount, 0);
  Expect_Key_Names();
}

TEST_F(StringTable, EmptyAppDirGivesKeyNames)
{
  // The file is in the test's folder, but the empty AppDir no longer leads there, so its texts
  // must not appear.
  Write_Full("text_english.ini", "en");
  AppDir.Set_Value("");
  CurrentLanguage.Set_Value("english");
  CStringTable::Init();
  Expect_Key_Names();
}

TEST_F(StringTable, SwitchKeepsTextsTheNewLanguageLacks)
{
  Write_Full("text_english.ini", "en");
  // The German file lacks T_HELP only, to show which text survives the switch.
  Write_Full("text_german.ini", "de", T_HELP);
  CurrentLanguage.Set_Value("english");
  CStringTable::Init();
  EXPECT_STREQ(CStringTable::Get_Text(T_HELP), "en T_HELP");
  CurrentLanguage.Set_Value("german");
  // Unlike Init, Load_Texts does not start the table afresh: it replaces the texts it finds, and
  // the English T_HELP stays.
  CStringTable::Load_Texts();
  EXPECT_STREQ(CStringTable::Get_Text(T_EXIT), "de T_EXIT");
  EXPECT_STREQ(CStringTable::Get_Text(T_HELP), "en T_HELP");
  // The empty language: every text is its key name.
  CurrentLanguage.Set_Value("");
  CStringTable::Load_Texts();
  Expect_Key_Names();
}

// The history items came after the first language files: a file without them
// shows the English texts, a file with them its own, "< labels >" the keys.
TEST_F(StringTable, LaterKeysFallBackToEnglishNeverEmpty)
{
  // No English file exists when these texts are first expected, so they have to come from the
  // program itself.
  const struct {
    int Key;
    const char* English;
  } later[] = {{T_KEEPWALLPAPER, "Keep this wallpaper"},
               {T_PREVIOUSWALLPAPER, "Previous wallpaper"},
               {T_OPENKEPTWALLPAPERS, "Open kept wallpapers"}};
  Write("text_german.ini", "[Text]\r\nT_HELP=Hilfe\r\nT_PREVIOUSWALLPAPER=\r\n");
  Write("text_french.ini", "[Text]\r\nT_KEEPWALLPAPER=fr keep\r\n");
  CurrentLanguage.Set_Value("german");
  CStringTable::Init();
  EXPECT_STREQ(CStringTable::Get_Text(T_HELP), "Hilfe");
  EXPECT_STREQ(CStringTable::Get_Text(T_KEEPWALLPAPER), "Keep this wallpaper");
  EXPECT_STREQ(CStringTable::Get_Text(T_OPENKEPTWALLPAPERS), "Open kept wallpapers");
  // A key present but empty would be an empty item: English again.
  EXPECT_STREQ(CStringTable::Get_Text(T_PREVIOUSWALLPAPER), "Previous wallpaper");

  // The French file has just one of the three keys, so its own text and the English fallback are
  // checked side by side.
  CurrentLanguage.Set_Value("french");
  CStringTable::Load_Texts();
  EXPECT_STREQ(CStringTable::Get_Text(T_KEEPWALLPAPER), "fr keep");
  EXPECT_STREQ(CStringTable::Get_Text(T_PREVIOUSWALLPAPER), "Previous wallpaper");

  CurrentLanguage.Set_Value("");
  CStringTable::Load_Texts();
  for (const auto& key : later) {
    EXPECT_STREQ(CStringTable::Get_Key_Name(key.Key), CStringTable::Get_Text(key.Key));
  }
  // Once an English file supplies the keys, its texts take the place of the built-in ones: "en
  // T_KEEPWALLPAPER" instead of "Keep this wallpaper".
  Write_Full("text_english.ini", "en");
  CurrentLanguage.Set_Value("english");
  CStringTable::Load_Texts();
  for (const auto& key : later) {
    EXPECT_EQ(std::string("en ") + CStringTable::Get_Key_Name(key.Key),
              CStringTable::Get_Text(key.Key));
  }
}

TEST_F(StringTable, BadFilesNeverOverrun)
{
  // A 5000-character value is cut to 999 characters.
  Write("text_english.ini",
        "[Text]\nT_HELP=" + std::string(5000, 'x') + "\nT_EXIT=" + std::string(999, 'y') + "\n");
  // Binary junk, and a file without the section.
  std::string junk;
  // The junk is the same on each run: it starts with 13, then 252. As 7919 is odd, 256 steps in a
  // row give each byte value once, zero bytes and line ends included. The largest product, about
  // 554 million, fits an int.
  for (int i = 0; i < 70000; ++i)
    junk += static_cast<char>((i * 7919 + 13) & 0xFF);
  Write("text_junk.ini", junk);
  Write("text_nosection.ini", "T_HELP=Help\nT_EXIT=Exit\n[Other]\nT_SETTINGS=x\n");
  CurrentLanguage.Set_Value("english");
  CStringTable::Init();
  // The two values meet the limit from both sides: 5000 characters are cut to 999, and exactly 999
  // come through whole.
  EXPECT_EQ(std::string(CStringTable::Get_Text(T_HELP)), std::string(999, 'x'));
  EXPECT_EQ(std::string(CStringTable::Get_Text(T_EXIT)), std::string(999, 'y'));

  // Both switches start from the texts loaded before, so whatever the junk file leaves behind must
  // still be terminated within 1000 bytes.
  for (const char* language : {"junk", "nosection"}) {
    CurrentLanguage.Set_Value(language);
    CStringTable::Load_Texts();
    for (int i = 0; i < T_COUNT; ++i)
      EXPECT_LT(std::strlen(CStringTable::Get_Text(i)), 1000u);
  }
  // No section: nothing read, the English texts stay.
  EXPECT_EQ(std::string(CStringTable::Get_Text(T_HELP)), std::string(999, 'x'));
  // The English file has no T_SETTINGS, and the value under [Other] must not be taken for it.
  EXPECT_STREQ(CStringTable::Get_Text(T_SETTINGS), "");
}

TEST_F(StringTable, AtMostOneHundredLanguages)
{
  // Together with English this makes 121 files, 21 more than the list holds.
  for (int i = 0; i < 120; ++i) {
    char name[64];
    std::snprintf(name, sizeof(name), "text_lang%03d.ini", i);
    Write(name, "[Text]\nT_HELP=h\n");
  }
  Write_Full("text_english.ini", "en");
  CurrentLanguage.Set_Value("english");
  CStringTable::Init();
  EXPECT_EQ(CStringTable::LanguageCount, 100);
  // Whether English is among the hundred depends on the listing order, so both kinds of name pass.
  // A damaged or empty entry would fail.
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(std::strncmp(CStringTable::Get_Language(i), "lang", 4) == 0 ||
                  std::strcmp(CStringTable::Get_Language(i), "english") == 0,
              true);
  // English is used even when it is beyond the hundredth listed file.
  EXPECT_STREQ(CurrentLanguage.Get_Value(), "english");
  EXPECT_STREQ(CStringTable::Get_Text(T_EXIT), "en T_EXIT");
}

TEST_F(StringTable, OtherFilesAreNotLanguages)
{
  Write_Full("text_english.ini", "en");
  // Each of these misses one condition: no language between prefix and ending, no "text_" prefix,
  // a further ending after ".ini", and last a folder whose name fits.
  Write("text_.ini", "[Text]\n");
  Write("readme.ini", "[Text]\n");
  Write("text_german.ini.bak", "[Text]\n");
  CreateDirectoryA((Dir + "\\text_folder.ini").c_str(), NULL);
  CurrentLanguage.Set_Value("english");
  CStringTable::Init();
  // Removed before the assertion, which may leave the test early. TearDown deletes only the files
  // that Write recorded and could not remove the parent folder with this one inside.
  RemoveDirectoryA((Dir + "\\text_folder.ini").c_str());
  ASSERT_EQ(CStringTable::LanguageCount, 1);
  EXPECT_STREQ(CStringTable::Get_Language(0), "english");
}

// Program folders whose names the ANSI code page cannot spell: the files are
// found and read, and the texts are those of the file (Western code page, here
// with a German sharp s and German quotation marks), in UTF-8.
TEST_F(StringTable, FoldersOutsideTheAnsiCodePage)
{
  const char* const folders[] = {"天空织机", "Łódź", "Ελληνικά", "Кириллица", "星🌌"};
  const std::string german =
      "[Text]\r\nT_EXIT=Schlie\xDF"
      "en\r\nT_HELP=\x84Hilfe\x93\r\n";
  for (const char* folder : folders) {
    SCOPED_TRACE(folder);
    const std::string dir = Dir + "\\" + folder;
    ASSERT_TRUE(CreateDirectoryW(Wide(dir).c_str(), NULL));
    const std::string english_path = dir + "\\text_english.ini";
    const std::string german_path = dir + "\\text_german.ini";
    for (const auto& file : {std::make_pair(english_path, std::string("[Text]\r\nT_EXIT=Exit\r\n")),
                             std::make_pair(german_path, german)}) {
      FILE* out = _wfopen(Wide(file.first).c_str(), L"wb");
      ASSERT_NE(out, nullptr);
      std::fwrite(file.second.data(), 1, file.second.size(), out);
      std::fclose(out);
    }
    AppDir.Set_Value(dir.c_str());
    CurrentLanguage.Set_Value("german");
    CStringTable::Init();
    EXPECT_EQ(CStringTable::LanguageCount, 2);
    EXPECT_STREQ(CurrentLanguage.Get_Value(), "german");
    EXPECT_STREQ(CStringTable::Get_Text(T_EXIT),
                 "Schlie\xc3\x9f"
                 "en");
    EXPECT_STREQ(CStringTable::Get_Text(T_HELP), "\xe2\x80\x9eHilfe\xe2\x80\x9c");
    EXPECT_STREQ(CStringTable::Get_Wide_Text(T_HELP), L"\x201eHilfe\x201c");
    CurrentLanguage.Set_Value("english");
    CStringTable::Load_Texts();
    EXPECT_STREQ(CStringTable::Get_Text(T_EXIT), "Exit");
    DeleteFileW(Wide(english_path).c_str());
    DeleteFileW(Wide(german_path).c_str());
    EXPECT_TRUE(RemoveDirectoryW(Wide(dir).c_str()));
  }
}

std::string Utf8(const std::wstring& wide)
{
  if (wide.empty())
    return std::string();
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, NULL, 0, NULL, NULL);
  std::string text(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &text[0], size, NULL, NULL);
  text.resize(static_cast<size_t>(size - 1));
  return text;
}

std::string Utf16_Bytes(const std::wstring& wide, bool little_end)
{
  std::string bytes = little_end ? "\xff\xfe" : "\xfe\xff";
  for (wchar_t unit : wide) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>((unit >> 8) & 0xFF);
    bytes += little_end ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

// Each language's file in its own code page, on a system of any code page.
TEST_F(StringTable, EachLanguageInItsOwnCodePage)
{
  const struct {
    const char* Language;
    const char* Exit;
    const wchar_t* Shown;
  } cases[] = {
      {"czech", "Ukon\xe8it", L"Ukon\x010dit"},
      {"polish",
       "Zako\xf1"
       "cz",
       L"Zako\x0144"
       L"cz"},
      {"hungarian", "Kil\xe9p\xe9s", L"Kil\x00e9p\x00e9s"},
      {"serbian", "Zavr\x9ai", L"Zavr\x0161i"},
      {"romanian", "Ie\xbaire", L"Ie\x015fire"},
      {"russian", "\xc2\xfb\xf5\xee\xe4", L"\x0412\x044b\x0445\x043e\x0434"},
      {"ukrainian", "\xc2\xe8\xf5\xb3\xe4", L"\x0412\x0438\x0445\x0456\x0434"},
      {"greek", "\xb8\xee\xef\xe4\xef\xf2", L"\x0388\x03be\x03bf\x03b4\x03bf\x03c2"},
      {"turkish", "\xc7\xfdk\xfd\xfe", L"\x00c7\x0131k\x0131\x015f"},
      {"japanese", "\x8fI\x97\xb9", L"\x7d42\x4e86"},
      {"korean", "\xc1\xbe\xb7\xe1", L"\xc885\xb8cc"},
      {"chinese", "\xcd\xcb\xb3\xf6", L"\x9000\x51fa"},
      {"german",
       "Schlie\xdf"
       "en",
       L"Schlie\x00df"
       L"en"},
  };
  Write_Full("text_english.ini", "en");
  for (const auto& c : cases)
    Write(std::string("text_") + c.Language + ".ini",
          std::string("[Text]\r\nT_EXIT=") + c.Exit + "\r\nT_HELP=?\r\n");
  CurrentLanguage.Set_Value("english");
  CStringTable::Init();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    CurrentLanguage.Set_Value(c.Language);
    CStringTable::Load_Texts();
    EXPECT_STREQ(CStringTable::Get_Wide_Text(T_EXIT), c.Shown);
    EXPECT_EQ(CStringTable::Get_Text(T_EXIT), Utf8(c.Shown));
    EXPECT_STREQ(CStringTable::Get_Text(T_HELP), "?");
    // One key loaded alone reads the file the same way.
    CStringTable::Load_Text(T_EXIT, "T_HELP");
    EXPECT_STREQ(CStringTable::Get_Wide_Text(T_EXIT), L"?");
  }
}

// A CODEPAGE line names the code page; a name the system does not know, or no
// line, leaves the language's (or UTF-8, when the whole file is); a language
// without one is read in the system's.
TEST_F(StringTable, DeclaredCodePageBeatsTheLanguage)
{
  const std::string cyrillic = "\xc2\xfb\xf5\xee\xe4";
  const struct {
    const char* Language;
    std::string File;
    std::wstring Shown;
  } cases[] = {
      {"klingon", "[Text]\r\nCODEPAGE=1251\r\nT_EXIT=" + cyrillic + "\r\n",
       L"\x0412\x044b\x0445\x043e\x0434"},
      // A Russian file saved on a Czech system and declared so.
      {"russian", "[Text]\r\nCODEPAGE=1250\r\nT_EXIT=Ukon\xe8it\r\n", L"Ukon\x010dit"},
      {"russian", "[Text]\r\nCODEPAGE=99999\r\nT_EXIT=" + cyrillic + "\r\n",
       L"\x0412\x044b\x0445\x043e\x0434"},
      {"russian", "[Text]\r\nCODEPAGE=1200\r\nT_EXIT=" + cyrillic + "\r\n",
       L"\x0412\x044b\x0445\x043e\x0434"},
      {"russian", "[Text]\r\nCODEPAGE=cp1250\r\nT_EXIT=" + cyrillic + "\r\n",
       L"\x0412\x044b\x0445\x043e\x0434"},
      {"klingon", "[Text]\r\nCODEPAGE=65001\r\nT_EXIT=\xe7\xb5\x82\xe4\xba\x86\r\n",
       L"\x7d42\x4e86"},
      {"klingon",
       "[Text]\r\nCODEPAGE=932\r\nT_EXIT=\x8f"
       "I\x97\xb9\r\n",
       L"\x7d42\x4e86"},
      // Saved as UTF-8 without a mark.
      {"czech", "[Text]\r\nT_EXIT=Ukon\xc4\x8dit\r\n", L"Ukon\x010dit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    Write(std::string("text_") + c.Language + ".ini", c.File);
    CurrentLanguage.Set_Value(c.Language);
    CStringTable::Load_Texts();
    EXPECT_EQ(std::wstring(CStringTable::Get_Wide_Text(T_EXIT)), c.Shown);
  }
  // No line and no code page of its own: the system's, as every file was read before.
  Write("text_klingon.ini", "[Text]\r\nT_EXIT=\xc0\xe9\r\n");
  CurrentLanguage.Set_Value("klingon");
  CStringTable::Load_Texts();
  wchar_t system[8] = L"";
  MultiByteToWideChar(CP_ACP, 0, "\xc0\xe9", -1, system, 8);
  EXPECT_STREQ(CStringTable::Get_Wide_Text(T_EXIT), system);
}

TEST_F(StringTable, ByteOrderMarks)
{
  const std::wstring japanese = L"[Text]\r\nT_EXIT=\x7d42\x4e86\r\nT_HELP=\xd83c\xdf0c\r\n";
  const struct {
    const char* Name;
    std::string File;
  } cases[] = {
      {"utf-8", "\xef\xbb\xbf" + Utf8(japanese)},
      {"utf-16le", Utf16_Bytes(japanese, true)},
      {"utf-16be", Utf16_Bytes(japanese, false)},
      // An odd last byte is half a unit and is left out.
      {"utf-16le odd", Utf16_Bytes(japanese, true) + "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Japanese is not the language's code page, nor the system's: the mark decides.
    Write("text_czech.ini", c.File);
    CurrentLanguage.Set_Value("czech");
    CStringTable::Load_Texts();
    EXPECT_STREQ(CStringTable::Get_Wide_Text(T_EXIT), L"\x7d42\x4e86");
    EXPECT_STREQ(CStringTable::Get_Text(T_HELP), "\xf0\x9f\x8c\x8c");
  }
}

// Wrong code pages, broken characters, mixed line ends, repeated keys, long
// texts and format directives: every text is something bounded, shown as it stands.
TEST_F(StringTable, BadInputGivesBoundedTexts)
{
  Write("text_japanese.ini",
        // A lead byte without its trail byte, and a UTF-8 file without a mark.
        "[Text]\rT_EXIT=\x82\r\nT_HELP=\xe7\xb5\x82\nT_SETTINGS=%s%n%x%%\n\rT_EXIT=second\r\n"
        "T_VISIT=" +
            std::string(10000, '\x82') + "\r\nT_EMAIL=" + std::string(10000, '\x8f') + "\r\n");
  Write("text_greek.ini", "[Text]\r\nT_EXIT=\xaa\xd2\xff\r\nT_HELP=" + std::string(10000, '\xe1') +
                              "\r\nT_EMAIL=" + std::string("x\0y", 3) + "\r\n" +
                              std::string(10000, 'z') + "\r\n");
  Write("text_czech.ini", "\xef\xbb\xbf[Text]\r\nT_EXIT=\xff\xfe\xc3\r\nT_HELP=" +
                              Utf8(std::wstring(10000, L'\xd83c') + L"\xdf0c") + "\r\n");
  for (const char* language : {"japanese", "greek", "czech"}) {
    SCOPED_TRACE(language);
    CurrentLanguage.Set_Value(language);
    CStringTable::Load_Texts();
    for (int i = 0; i < T_COUNT; ++i) {
      EXPECT_LT(std::wcslen(CStringTable::Get_Wide_Text(i)), 1000u) << i;
      EXPECT_LE(std::strlen(CStringTable::Get_Text(i)), 3u * 999u) << i;
    }
  }
  CurrentLanguage.Set_Value("japanese");
  CStringTable::Load_Texts();
  // The first of a repeated key counts, as for a profile reader.
  EXPECT_NE(std::wstring(CStringTable::Get_Wide_Text(T_EXIT)), L"second");
  EXPECT_GT(std::wcslen(CStringTable::Get_Wide_Text(T_HELP)), 0u);
  EXPECT_STREQ(CStringTable::Get_Text(T_SETTINGS), "%s%n%x%%");
  // 10,000 double-byte characters: the first 999 of them.
  EXPECT_EQ(std::wstring(CStringTable::Get_Wide_Text(T_VISIT)).size(), 999u);
  EXPECT_EQ(std::wstring(CStringTable::Get_Wide_Text(T_EMAIL)).size(), 999u);
  const std::wstring visit = CStringTable::Get_Wide_Text(T_VISIT);
  EXPECT_EQ(Utf8(visit), CStringTable::Get_Text(T_VISIT));

  CurrentLanguage.Set_Value("greek");
  CStringTable::Load_Texts();
  EXPECT_EQ(std::wstring(CStringTable::Get_Wide_Text(T_HELP)), std::wstring(999, L'\x03b1'));
  EXPECT_EQ(std::strlen(CStringTable::Get_Text(T_HELP)), 2u * 999u);
  // A zero byte ends the text.
  EXPECT_STREQ(CStringTable::Get_Text(T_EMAIL), "x");

  CurrentLanguage.Set_Value("czech");
  CStringTable::Load_Texts();
  // Broken UTF-8 shows replacement characters; halves of pairs never reach UTF-8.
  EXPECT_EQ(std::wstring(CStringTable::Get_Wide_Text(T_EXIT)).find(L'\xfffd'), 0u);
  EXPECT_EQ(std::wstring(CStringTable::Get_Wide_Text(T_HELP)).size(), 999u);
  EXPECT_EQ(std::string(CStringTable::Get_Text(T_HELP)).find("\xed\xa0"), std::string::npos);
}

// The same keys, blanks, quotes, repeats and sections as the system's profile
// reader finds them, for every shipped file and one of odd lines: each file is
// given to the profile reader as UTF-16, which it reads whatever the code page.
TEST_F(StringTable, ReadsLikeTheProfileReader)
{
  Write("text_odd.ini",
        "; comment\r\nT_EXIT=before\r\n[Other]\r\nT_HELP=other\r\n[text]\r\n"
        "  t_help  =   Hilfe  \t\r\nT_HELP=second\r\nT_SETTINGS=\"quoted\"\r\n"
        "T_VISIT='single'\r\nT_EMAIL=\"open\r\nT_VERSION=\"\r\nT_NONE=\r\nT_MANY=a=b=c\r\n"
        "T_SUNS = \" spaced \" \r\n[Text]\r\nT_EXIT=second section\r\n");
  std::vector<std::pair<std::string, std::string>> files = {{"odd", Dir + "\\text_odd.ini"}};
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(SKYLOOM_DATA_DIR "\\text_*.ini", &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  do {
    const std::string name = found.cFileName;
    files.push_back({name.substr(5, name.size() - 9), std::string(SKYLOOM_DATA_DIR "\\") + name});
  } while (FindNextFileA(search, &found));
  FindClose(search);
  ASSERT_GE(files.size(), 14u);

  for (const auto& file : files) {
    SCOPED_TRACE(file.first);
    FILE* in = std::fopen(file.second.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::string bytes;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), in)) > 0)
      bytes.append(buffer, got);
    std::fclose(in);
    if (file.first != "odd")
      Write("text_" + file.first + ".ini", bytes);
    const UINT code_page = file.first == "odd" ? 1252 : Language_Code_Page(file.first.c_str());
    ASSERT_NE(code_page, 0u);
    const int length =
        MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), NULL, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), &wide[0],
                        length);
    const std::string utf16_path = Dir + "\\utf16.ini";
    Write("utf16.ini", Utf16_Bytes(wide, true));

    // Every text set to a mark first, so a key the file lacks shows.
    CurrentLanguage.Set_Value("");
    CStringTable::Load_Texts();
    CurrentLanguage.Set_Value(file.first.c_str());
    CStringTable::Load_Texts();
    for (int i = 0; i < T_COUNT; ++i) {
      if (i >= T_KEEPWALLPAPER)
        continue;
      wchar_t expected[MAX_TEXT] = L"";
      const std::wstring key = Wide(CStringTable::Get_Key_Name(i));
      GetPrivateProfileStringW(L"Text", key.c_str(), key.c_str(), expected, MAX_TEXT,
                               Wide(utf16_path).c_str());
      EXPECT_STREQ(CStringTable::Get_Wide_Text(i), expected) << CStringTable::Get_Key_Name(i);
    }
  }
}

TEST_F(StringTable, LanguageNamesOutsideAscii)
{
  const std::string name =
      "\xc4\x8d"
      "e\xc5\xa1tina";
  const std::string path = Dir + "\\text_" + name + ".ini";
  FILE* out = _wfopen(Wide(path).c_str(), L"wb");
  ASSERT_NE(out, nullptr);
  const std::string content = "[Text]\r\nCODEPAGE=1250\r\nT_EXIT=Ukon\xe8it\r\n";
  std::fwrite(content.data(), 1, content.size(), out);
  std::fclose(out);
  Files.push_back(path);
  CurrentLanguage.Set_Value(name.c_str());
  CStringTable::Init();
  ASSERT_EQ(CStringTable::LanguageCount, 1);
  EXPECT_EQ(CStringTable::Get_Language(0), name);
  EXPECT_EQ(std::string(CurrentLanguage.Get_Value()), name);
  EXPECT_STREQ(CStringTable::Get_Wide_Text(T_EXIT), L"Ukon\x010dit");
  DeleteFileW(Wide(path).c_str());
}

using StringTableDeathTest = StringTable;

// EXPECT_EXIT runs each call in a child process and wants exit code 1 with the failed condition in
// its error output. The test process itself goes on.
TEST_F(StringTableDeathTest, IndexOutsideTheTableEndsTheProcess)
{
  EXPECT_EXIT(CStringTable::Get_Text(T_COUNT), ::testing::ExitedWithCode(1), "index < T_COUNT");
  EXPECT_EXIT(CStringTable::Get_Text(-1), ::testing::ExitedWithCode(1), "index >= 0");
  // The count as an index is one past the last language, and so is out of range whatever an
  // earlier test left in the list, even for an empty one.
  EXPECT_EXIT(CStringTable::Get_Language(CStringTable::LanguageCount), ::testing::ExitedWithCode(1),
              "index < LanguageCount");
  EXPECT_EXIT(CStringTable::Load_Text(0, ""), ::testing::ExitedWithCode(1), "strlen");
}

}  // namespace
