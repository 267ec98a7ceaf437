// The string table against real language files and the real registry (under Wine).
// The tests pass one by one and all in one process alike: Init starts the table afresh.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
// found and read, and the texts keep the bytes of the file (ANSI, here with a
// German sharp s and a Western quotation mark).
TEST_F(StringTable, FoldersOutsideTheAnsiCodePage)
{
  const char* const folders[] = {"天空织机", "Łódź", "Ελληνικά", "Кириллица", "星🌌"};
  // The literal is split after \xDF because a hex escape takes all hex digits that follow, and the
  // "e" of "en" is one.
  const std::string german =
      "[Text]\r\nT_EXIT=Schlie\xDF"
      "en\r\nT_HELP=\x84Hilfe\x93\r\n";
  for (const char* folder : folders) {
    SCOPED_TRACE(folder);
    const std::string dir = Dir + "\\" + folder;
    // Folder and files are made with the wide calls, since the narrow ones go through the ANSI
    // code page and could not spell these names.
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
    // AppDir takes the narrow form of the path, so the string table has to do its own conversion
    // to reach the folder.
    AppDir.Set_Value(dir.c_str());
    CurrentLanguage.Set_Value("german");
    CStringTable::Init();
    EXPECT_EQ(CStringTable::LanguageCount, 2);
    EXPECT_STREQ(CurrentLanguage.Get_Value(), "german");
    EXPECT_STREQ(CStringTable::Get_Text(T_EXIT),
                 "Schlie\xDF"
                 "en");
    EXPECT_STREQ(CStringTable::Get_Text(T_HELP), "\x84Hilfe\x93");
    // Switching reads the folder a second time, now through Load_Texts, so both ways of loading
    // are covered for each name.
    CurrentLanguage.Set_Value("english");
    CStringTable::Load_Texts();
    EXPECT_STREQ(CStringTable::Get_Text(T_EXIT), "Exit");
    // These files bypassed Write and are not in Files, so each round cleans up after itself;
    // otherwise TearDown could not remove the parent folder.
    DeleteFileW(Wide(english_path).c_str());
    DeleteFileW(Wide(german_path).c_str());
    EXPECT_TRUE(RemoveDirectoryW(Wide(dir).c_str()));
  }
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
