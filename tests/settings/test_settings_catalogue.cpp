// The catalogue right after static initialisation, in the native build's store:
// every value present with its default and type, and nothing else.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "rawregistry.h"
#include "registrystore.h"
#include "settings.h"
#include "skyloomversion.h"

namespace {

// Checks the settings objects and the store they fill before main runs. The table pairs each value
// name with the raw type and bytes expected; float settings appear as their bit patterns, so
// 0x3E19999A stands for 0.15f. One test compares the store with the table, one reads the live
// objects, and one plants different values under a single name and reloads its object. The tests
// share one store and one set of objects, so a test that changes a value has to put the default
// back.
const struct {
  const char* Name;
  SRawValue Stored;
} CATALOGUE[] = {
    {"ShowSunFlare", Dword(1)},
    {"DarkPatchesInNebulae", Dword(1)},
    {"LowSpecPc", Dword(0)},
    {"FactorNumSuns", Dword(0x3E19999A)},
    {"FactorNumStars", Dword(0x3EB33333)},
    {"FactorNumNebulae", Dword(0x3E6147AE)},
    {"TextureTimerEnum", Dword(2)},
    {"SunColorEnum", Dword(0)},
    {"NebulaColorEnum", Dword(2)},
    {"CustomSunColor", Dword(0xFFFFFF)},
    {"CustomNebulaColor", Dword(0x660000)},
    {"CurrentConfigureSheet", Dword(0)},
    {"VersionMajor", Dword(SKYLOOM_VERSION_MAJOR)},
    {"VersionMinor", Dword(SKYLOOM_VERSION_MINOR)},
    {"UCA", Dword(0)},
    {"UCC", Dword(0)},
    {"AppDir", Sz("")},
    {"InstallerFilename", Sz("")},
    {"CurrentLanguage", Sz("english")},
    {"PerMonitor", Dword(1)},
    {"LastChangeTime", Dword(0)},
    {"HistorySize", Dword(30)},
    {"SceneStyle", Dword(0)},
    {"FactorNumGalaxies", Dword(0x3E99999A)},
    {"SkyAcrossMonitors", Dword(0)},
};

// Nothing in this program touches the store before these tests: what it holds
// is what static initialisation left.
TEST(SettingsCatalogue, StaticInitialisationStoresEveryValueWithItsDefault)
{
  // The reads below use the same macro, so they would follow a changed path without failing; only
  // this literal pins it.
  EXPECT_STREQ("Software\\Quillon\\Skyloom", SKYLOOM_REGISTRY_KEY);
  std::vector<std::string> expected_names;
  for (const auto& entry : CATALOGUE) {
    SCOPED_TRACE(entry.Name);
    expected_names.push_back(entry.Name);
    SRawValue stored;
    // A missing value ends the test here, since nothing would be left to compare.
    ASSERT_TRUE(Raw_Read(SKYLOOM_REGISTRY_KEY, entry.Name, &stored));
    // Type and bytes both have to match, so the text "1" does not pass for the number 1.
    EXPECT_EQ(entry.Stored, stored);
  }
  // The loop finds missing or wrong values only; comparing the whole name lists also finds extra
  // ones. Both are sorted so that the order of the table does not matter.
  std::vector<std::string> names = Store_Value_Names(SKYLOOM_REGISTRY_KEY);
  std::sort(names.begin(), names.end());
  std::sort(expected_names.begin(), expected_names.end());
  EXPECT_EQ(expected_names, names);
}

TEST(SettingsCatalogue, ObjectsHoldTheirDefaults)
{
  EXPECT_TRUE(ShowSunFlare.Get_Value());
  EXPECT_TRUE(DarkPatchesInNebulae.Get_Value());
  EXPECT_FALSE(LowSpecPc.Get_Value());
  // Comparing bits demands exactly this float, with no tolerance for rounding.
  EXPECT_EQ(0x3E19999Au, Float_Bits(FactorNumSuns.Get_Value()));
  EXPECT_EQ(0x3EB33333u, Float_Bits(FactorNumStars.Get_Value()));
  EXPECT_EQ(0x3E6147AEu, Float_Bits(FactorNumNebulae.Get_Value()));
  // The nearest floats, which later scaling and truncation see.
  EXPECT_EQ(0.150000006f, FactorNumSuns.Get_Value());
  EXPECT_EQ(0.349999994f, FactorNumStars.Get_Value());
  EXPECT_EQ(0.219999999f, FactorNumNebulae.Get_Value());
  EXPECT_EQ(2, TextureTimerEnum.Get_Value());
  EXPECT_EQ(0, SunColorEnum.Get_Value());
  EXPECT_EQ(2, NebulaColorEnum.Get_Value());
  EXPECT_EQ(0xFFFFFF, CustomSunColor.Get_Value());
  EXPECT_EQ(0x660000, CustomNebulaColor.Get_Value());
  EXPECT_EQ(0, CurrentConfigureSheet.Get_Value());
  EXPECT_EQ(SKYLOOM_VERSION_MAJOR, VersionMajor.Get_Value());
  EXPECT_EQ(SKYLOOM_VERSION_MINOR, VersionMinor.Get_Value());
  EXPECT_EQ(0, UCA.Get_Value());
  EXPECT_EQ(0, UCC.Get_Value());
  EXPECT_STREQ("", AppDir.Get_Value());
  EXPECT_STREQ("", InstallerFilename.Get_Value());
  EXPECT_STREQ("english", CurrentLanguage.Get_Value());
  EXPECT_TRUE(PerMonitor.Get_Value());
  EXPECT_EQ(0, LastChangeTime.Get_Value());
  EXPECT_EQ(30, HistorySize.Get_Value());
  EXPECT_EQ(0, SceneStyle.Get_Value());
  EXPECT_EQ(0x3E99999Au, Float_Bits(FactorNumGalaxies.Get_Value()));
  EXPECT_FALSE(SkyAcrossMonitors.Get_Value());
}

// One sky across the monitors only with exactly 1: any other number or type is off.
TEST(SettingsCatalogue, SkyAcrossMonitorsIsOnOnlyWithOne)
{
  // 7 and 0xFFFFFFFF would pass a mere test for nonzero, and the text "1" a test that ignored the
  // type.
  const struct {
    SRawValue Stored;
    bool On;
  } CASES[] = {
      {Dword(1), true}, {Dword(0), false},  {Dword(7), false}, {Dword(0xFFFFFFFFu), false},
      {Sz("1"), false}, {Sz("yes"), false},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(testing::PrintToString(c.Stored));
    // Planting writes the store around the object, so Reload has to come before the check of
    // Get_Value.
    Raw_Plant(SKYLOOM_REGISTRY_KEY, "SkyAcrossMonitors", c.Stored);
    SkyAcrossMonitors.Reload();
    EXPECT_EQ(c.On, SkyAcrossMonitors.Get_Value());
  }
  // The last case leaves a text in the store. The default number goes back into both store and
  // object for tests that run later in this process.
  Raw_Plant(SKYLOOM_REGISTRY_KEY, "SkyAcrossMonitors", Dword(0));
  SkyAcrossMonitors.Reload();
}

}  // namespace
