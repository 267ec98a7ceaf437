// settings.ini: the registry's names, types, ranges and defaults; whatever a
// file holds, a bad value means its default and the program goes on.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "settingsfile.h"

namespace {

// Runs the reader and writer of settings.ini on real files in a temporary folder made anew for
// each test. Load writes the given bytes and has the program read them; a test then asks
// Setting_Text for a value or File_Text for the file's raw bytes. Setting_Text takes a name and no
// path, so the loaded values live outside the fixture, and a test has to load before it asks.
class SettingsFile : public ::testing::Test {
protected:
  void SetUp() override
  {
    // mkdtemp writes the final name into its argument, so this must be an array and not a pointer
    // to a literal.
    char pattern[] = "/tmp/skyloom-settings.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Dir = pattern;
    Path = Dir + "/settings.ini";
  }
  void TearDown() override
  {
    std::remove(Path.c_str());
    // An update can leave this second file behind, and rmdir removes none but empty folders. Where
    // the file does not exist, the failed removal does no harm.
    std::remove((Path + ".bad").c_str());
    rmdir(Dir.c_str());
  }
  void Load(const std::string& text)
  {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(Path, std::ios::binary) << text;
    Load_Settings_File(Path);
  }
  std::string File_Text()
  {
    std::ifstream file(Path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::string Dir;
  std::string Path;
};

TEST_F(SettingsFile, EachValueIsReadWithinItsTypeAndRangeOrIsItsDefault)
{
  // A value out of range becomes the default and is not moved to the nearest limit:
  // HistorySize=1001 gives 30, not 1000. An empty value counts as bad for a number but is a proper
  // value for a text, as the empty CurrentLanguage shows.
  const struct {
    const char* Line;
    const char* Name;
    const char* Expected;
  } CASES[] = {
      {"FactorNumSuns=0.5", "FactorNumSuns", "0.5"},
      {"FactorNumSuns=1.5", "FactorNumSuns", "0.15"},
      {"FactorNumSuns=-0.1", "FactorNumSuns", "0.15"},
      {"FactorNumSuns=nan", "FactorNumSuns", "0.15"},
      {"FactorNumSuns=1e999", "FactorNumSuns", "0.15"},
      {"FactorNumSuns=0.5x", "FactorNumSuns", "0.15"},
      {"FactorNumStars=0", "FactorNumStars", "0"},
      {"ShowSunFlare=0", "ShowSunFlare", "0"},
      {"ShowSunFlare=2", "ShowSunFlare", "1"},
      {"ShowSunFlare=yes", "ShowSunFlare", "1"},
      {"TextureTimerEnum=4", "TextureTimerEnum", "4"},
      {"TextureTimerEnum=5", "TextureTimerEnum", "2"},
      {"SunColorEnum=2", "SunColorEnum", "2"},
      {"SunColorEnum=3", "SunColorEnum", "0"},
      {"CustomSunColor=16777215", "CustomSunColor", "16777215"},
      {"CustomSunColor=16777216", "CustomSunColor", "16777215"},
      {"CustomNebulaColor=#123456", "CustomNebulaColor", "6684672"},
      {"HistorySize=0", "HistorySize", "0"},
      {"HistorySize=1000", "HistorySize", "1000"},
      {"HistorySize=1001", "HistorySize", "30"},
      {"HistorySize=99999999999999999999", "HistorySize", "30"},
      {"HistorySize=", "HistorySize", "30"},
      {"  historysize = 12 \r", "HistorySize", "12"},
      {"SceneStyle=1", "SceneStyle", "1"},
      {"SceneStyle=2", "SceneStyle", "2"},
      {"SceneStyle=3", "SceneStyle", "0"},
      {"SceneStyle=-1", "SceneStyle", "0"},
      {"SceneStyle=telescope", "SceneStyle", "0"},
      {"LastChangeTime=4294967295", "LastChangeTime", "4294967295"},
      {"LastChangeTime=-1", "LastChangeTime", "0"},
      {"VersionMajor=-7", "VersionMajor", "-7"},
      {"CurrentLanguage=deutsch", "CurrentLanguage", "deutsch"},
      {"CurrentLanguage=fran\xc3\xa7"
       "ais",
       "CurrentLanguage",
       "fran\xc3\xa7"
       "ais"},
      {"CurrentLanguage=a\x01z", "CurrentLanguage", "english"},
      {"CurrentLanguage=", "CurrentLanguage", ""},
      {"SkyAcrossMonitors=1", "SkyAcrossMonitors", "1"},
      {"SkyAcrossMonitors=7", "SkyAcrossMonitors", "0"},
      {"SkyAcrossMonitors=-1", "SkyAcrossMonitors", "0"},
      {"SkyAcrossMonitors=on", "SkyAcrossMonitors", "0"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.Line);
    Load(std::string("[Skyloom]\n") + c.Line + "\n");
    EXPECT_EQ(c.Expected, Setting_Text(c.Name));
  }
}

TEST_F(SettingsFile, TheLastLineOfANameCountsAndAReloadForgetsEarlierFiles)
{
  // The last line decides even when it is bad: abc gives the default 30 and does not fall back to
  // the earlier 5. No section header is needed here.
  Load("HistorySize=5\nHistorySize=abc\nTextureTimerEnum=0\n");
  EXPECT_EQ("30", Setting_Text("HistorySize"));
  EXPECT_EQ("0", Setting_Text("TextureTimerEnum"));
  Load("# nothing\n");
  // The new file does not name this setting, so it returns to 2 instead of keeping the 0 loaded
  // before.
  EXPECT_EQ("2", Setting_Text("TextureTimerEnum"));
}

TEST_F(SettingsFile, ATextLongerThanTheRegistryHoldsIsCut)
{
  Load("AppDir=" + std::string(600, 'a') + "\n");
  // An overlong text is shortened, not replaced by the default: 600 characters go in and the first
  // 499 remain.
  EXPECT_EQ(std::string(499, 'a'), Setting_Text("AppDir"));
}

TEST_F(SettingsFile, FilesThatAreNoSettingsLeaveEveryDefault)
{
  // The length is given because a plain C string would end at the zero byte. The file opens with a
  // good HistorySize line, yet that must not count either.
  const std::string binary(
      "HistorySize=5\n\0\xff\xfe"
      "TextureTimerEnum=0\n",
      34);
  std::string huge;
  // Each line here is valid; size alone, just over 2 MiB, makes the file unacceptable.
  while (huge.size() < 2 * 1024 * 1024) {
    huge += "HistorySize=5\n";
  }
  for (const std::string& text : {binary, huge, std::string("\xff\xfe\xfd"), std::string()}) {
    Load(text);
    EXPECT_EQ("30", Setting_Text("HistorySize"));
    EXPECT_EQ("2", Setting_Text("TextureTimerEnum"));
  }
  Load_Settings_File(Dir + "/missing.ini");
  EXPECT_EQ("30", Setting_Text("HistorySize"));
  // A folder where the file should be.
  Load_Settings_File(Dir);
  EXPECT_EQ("30", Setting_Text("HistorySize"));
}

TEST_F(SettingsFile, AnUpdateChangesItsValuesAndKeepsEveryOtherLine)
{
  Load("; mine\n[Skyloom]\nHistorySize=9\nhistorysize=8\nSomethingElse=x\n\xff\n");
  // Both spellings of HistorySize are rewritten, since a stale later line would otherwise win on
  // the next read. LastChangeTime has no line yet and is added at the end, while the comment, the
  // unknown name and the stray byte stay.
  ASSERT_TRUE(Update_Settings_File(Path, {{"HistorySize", "12"}, {"LastChangeTime", "77"}}));
  EXPECT_EQ(
      "; "
      "mine\n[Skyloom]\nHistorySize=12\nHistorySize=12\nSomethingElse=x\n\xff\nLastChangeTime=77\n",
      File_Text());
  // Reading again proves that the written file itself yields the new values.
  Load_Settings_File(Path);
  EXPECT_EQ("12", Setting_Text("HistorySize"));
  EXPECT_EQ("77", Setting_Text("LastChangeTime"));
}

TEST_F(SettingsFile, AnUpdateOfAMissingOrForeignFileWritesTheCatalogueAndKeepsTheOldFile)
{
  // This puts 0.25 in memory before the file vanishes. The fresh file must then mix three sources:
  // the loaded 0.25, the updated 3 and defaults such as HistorySize=30.
  Load("FactorNumSuns=0.25\n");
  std::remove(Path.c_str());
  ASSERT_TRUE(Update_Settings_File(Path, {{"TextureTimerEnum", "3"}}));
  const std::string fresh = File_Text();
  EXPECT_NE(fresh.find("\nShowSunFlare=1\n"), std::string::npos);
  EXPECT_NE(fresh.find("\nFactorNumSuns=0.25\n"), std::string::npos);
  EXPECT_NE(fresh.find("\nTextureTimerEnum=3\n"), std::string::npos);
  EXPECT_NE(fresh.find("\nCurrentLanguage=english\n"), std::string::npos);
  EXPECT_NE(fresh.find("\nHistorySize=30\n"), std::string::npos);

  const std::string binary("\0\x01\x02garbage", 10);
  std::ofstream(Path, std::ios::binary) << binary;
  ASSERT_TRUE(Update_Settings_File(Path, {{"TextureTimerEnum", "1"}}));
  // A file that is not settings is kept byte for byte under the added ending .bad, and a new one
  // takes its place.
  std::ifstream aside(Path + ".bad", std::ios::binary);
  std::stringstream kept;
  kept << aside.rdbuf();
  EXPECT_EQ(binary, kept.str());
  EXPECT_NE(File_Text().find("\nTextureTimerEnum=1\n"), std::string::npos);
}

TEST_F(SettingsFile, AnUpdateThatCannotWriteSaysSoAndLeavesTheFile)
{
  // The folders on this path do not exist, so the write has to fail and be reported as false.
  EXPECT_FALSE(Update_Settings_File(Dir + "/no/such/folder/settings.ini", {{"HistorySize", "1"}}));
}

}  // namespace
