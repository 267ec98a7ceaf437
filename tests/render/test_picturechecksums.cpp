// Whole pictures, byte for byte: one checksum of the read-back per seed, size
// and setting. The renderer may change how it works, never what it draws; any
// change of a single byte shows here. The checksums belong to the machine's
// OpenGL driver (Mesa's software rasteriser on Debian 12): natively through
// EGL, and on Windows through WGL on a DIB section under Wine, whose
// rasterisation differs in a few last bits, hence a column of its own. The
// generator's next draw after the render is the same in both.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "bmpfile.h"
#include "composition.h"
#include "deepfield.h"
#include "framedriver.h"
#include "localhour.h"
#include "qlmath.h"
#include "scenesettings.h"
#include "settings.h"
#include "testsurface.h"

namespace {

struct SPictureCase {
  const char* Name;
  unsigned int Seed;
  int Width;
  int Height;
  int SunScheme;
  int NebulaScheme;
  bool Flares;
  bool DarkPatches;
  float Nebulae;  // FactorNumNebulae
  int Hour;       // random nebula colours are darker at night
  uint64_t Native;
  uint64_t Windows;
  int NextDraw;  // the generator's next draw after the render
};

const float DEFAULT_NEBULAE = 0.22f;

// Defaults: suns of the chosen colour, a mixture of nebula colours, flares and
// dark patches on.
const SPictureCase CASES[] = {
    {"Default1080p", 1, 1920, 1080, COLOR_SCHEME_CHOSEN, COLOR_SCHEME_MIXTURE, true, true,
     DEFAULT_NEBULAE, 12, 0x8d0ccf522c4a6181ull, 0x6ab3000ac9234070ull, 7453},
    {"Portrait", 2, 1080, 1920, COLOR_SCHEME_CHOSEN, COLOR_SCHEME_MIXTURE, true, true,
     DEFAULT_NEBULAE, 12, 0x269b970b1026173bull, 0xdd6919c554d5aa44ull, 27593},
    {"Default4K", 3, 3840, 2160, COLOR_SCHEME_CHOSEN, COLOR_SCHEME_MIXTURE, true, true,
     DEFAULT_NEBULAE, 12, 0x3041d0e5f819ce44ull, 0x4cea5675736941e9ull, 30084},
    {"RandomSunsChosenNebulaeNoFlaresNoPatches", 4, 1366, 768, COLOR_SCHEME_RANDOM,
     COLOR_SCHEME_CHOSEN, false, false, DEFAULT_NEBULAE, 12, 0x92d75e421c4e960full,
     0xcbe41114073d59b5ull, 25163},
    {"MixedSunsRandomNebulaeAtNight", 5, 1280, 720, COLOR_SCHEME_MIXTURE, COLOR_SCHEME_RANDOM, true,
     false, DEFAULT_NEBULAE, 22, 0x11f9a882bac75e91ull, 0x7ae26d996f17853full, 11534},
    {"RandomNebulaeByDayDarkPatchesNoFlares", 6, 1024, 768, COLOR_SCHEME_CHOSEN,
     COLOR_SCHEME_RANDOM, false, true, DEFAULT_NEBULAE, 12, 0x06e70604d4cab36bull,
     0x49d620a28f603f72ull, 20799},
    // Many nebulae: every field of the one random sequence, each with patches.
    {"ManyNebulae", 7, 1600, 900, COLOR_SCHEME_MIXTURE, COLOR_SCHEME_MIXTURE, true, true, 1.0f, 12,
     0x6cc1b57b8025a925ull, 0xeb302f325e2a7744ull, 7566},
    // Small fields (64 texels) and a tiny target.
    {"Tiny", 8, 64, 64, COLOR_SCHEME_CHOSEN, COLOR_SCHEME_MIXTURE, true, true, DEFAULT_NEBULAE, 12,
     0x07af47c4b478c54full, 0x07af47c4b478c54full, 24339},
};

// The deep-field look with the same settings: computed on the CPU and drawn
// as textures, so Windows draws the same bytes.
const SPictureCase DEEP_CASES[] = {
    {"DeepDefault1080p", 11, 1920, 1080, COLOR_SCHEME_CHOSEN, COLOR_SCHEME_MIXTURE, true, true,
     DEFAULT_NEBULAE, 12, 0x892edf3378c83be8ull, 0x892edf3378c83be8ull, 4989},
    {"DeepRandomSunsChosenNebulaeNoFlaresNoPatches", 12, 1366, 768, COLOR_SCHEME_RANDOM,
     COLOR_SCHEME_CHOSEN, false, false, DEFAULT_NEBULAE, 12, 0xf7f5cfc1fbcd9949ull,
     0xf7f5cfc1fbcd9949ull, 29052},
    {"DeepMixedSunsRandomNebulaeAtNight", 13, 1280, 720, COLOR_SCHEME_MIXTURE, COLOR_SCHEME_RANDOM,
     true, false, DEFAULT_NEBULAE, 22, 0x28c35b9b0fa1a98eull, 0x28c35b9b0fa1a98eull, 20348},
    {"DeepManyNebulae", 14, 1600, 900, COLOR_SCHEME_MIXTURE, COLOR_SCHEME_MIXTURE, true, true, 1.0f,
     12, 0xb4cc4b6f32df6d28ull, 0xb4cc4b6f32df6d28ull, 11643},
    {"DeepTiny", 15, 64, 64, COLOR_SCHEME_CHOSEN, COLOR_SCHEME_MIXTURE, true, true, DEFAULT_NEBULAE,
     12, 0xe8e1b0e938b0601full, 0xe8e1b0e938b0601full, 2938},
};

// The telescope look with the same settings: computed on the CPU as well, so
// Windows draws the same bytes.
const SPictureCase TELESCOPE_CASES[] = {
    {"TelescopeDefault1080p", 21, 1920, 1080, COLOR_SCHEME_CHOSEN, COLOR_SCHEME_MIXTURE, true, true,
     DEFAULT_NEBULAE, 12, 0xe069a51c943c1510ull, 0xe069a51c943c1510ull, 16246},
    {"TelescopeRandomSunsChosenNebulaeNoFlaresNoPatches", 22, 1366, 768, COLOR_SCHEME_RANDOM,
     COLOR_SCHEME_CHOSEN, false, false, DEFAULT_NEBULAE, 12, 0x4d9c8bb8fbc6bee2ull,
     0x4d9c8bb8fbc6bee2ull, 7542},
    {"TelescopeMixedSunsRandomNebulaeAtNight", 23, 1280, 720, COLOR_SCHEME_MIXTURE,
     COLOR_SCHEME_RANDOM, true, false, DEFAULT_NEBULAE, 22, 0x1cad17f9b95331ccull,
     0x1cad17f9b95331ccull, 31605},
    {"TelescopeManyNebulae", 24, 1600, 900, COLOR_SCHEME_MIXTURE, COLOR_SCHEME_MIXTURE, true, true,
     1.0f, 12, 0x62b843223520cf30ull, 0x62b843223520cf30ull, 22900},
    {"TelescopeTiny", 25, 64, 64, COLOR_SCHEME_CHOSEN, COLOR_SCHEME_MIXTURE, true, true,
     DEFAULT_NEBULAE, 12, 0xb35fe83749087b4full, 0xb35fe83749087b4full, 14195},
};

// 64-bit FNV-1a.
uint64_t Checksum(const unsigned char* bytes, size_t count)
{
  uint64_t hash = 0xcbf29ce484222325ull;
  for (size_t i = 0; i < count; i++) {
    hash ^= bytes[i];
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// Names the case instead of dumping its bytes.
void PrintTo(const SPictureCase& c, std::ostream* os)
{
  *os << c.Name;
}

class PictureSettings : public ::testing::Test {
protected:
  void TearDown() override
  {
    Fix_Local_Hour(-1);
    Restore_Scene_Settings();
  }
};

class PictureChecksum : public PictureSettings,
                        public ::testing::WithParamInterface<SPictureCase> {};

uint64_t Expected_Checksum(const SPictureCase& c)
{
#ifdef _WIN32
  return c.Windows;
#else
  return c.Native;
#endif
}

// Renders the case; its checksum, and the generator's next draw after it.
uint64_t Render_Case(const SPictureCase& c, int* next_draw, int style = SCENE_STYLE_CLASSIC)
{
  Restore_Scene_Settings();
  SceneStyle.Set_Value(style);
  FactorNumNebulae.Set_Value(c.Nebulae);
  SunColorEnum.Set_Value(c.SunScheme);
  NebulaColorEnum.Set_Value(c.NebulaScheme);
  CustomSunColor.Set_Value(0x0080FF);
  CustomNebulaColor.Set_Value(0x660000);
  ShowSunFlare.Set_Value(c.Flares);
  DarkPatchesInNebulae.Set_Value(c.DarkPatches);
  Fix_Local_Hour(c.Hour);
  Seed_Random(c.Seed);

  const SPicture picture = Render_Test_Frame(c.Width, c.Height);
  const unsigned char* buffer = picture.Rows.data();
  const uint64_t actual = Checksum(buffer, static_cast<size_t>(Row_Stride(c.Width)) * c.Height);
  // A changed picture is left beside the test to be looked at.
  const std::string file = std::string("checksum_") + c.Name + ".bmp";
  if (actual != Expected_Checksum(c)) {
    Write_Bmp_File(file.c_str(), c.Width, c.Height, buffer);
  } else {
    std::remove(file.c_str());
  }
  // The generator's state after the render is part of the result: the next
  // picture of the running program starts from it.
  *next_draw = Random_Draw();
  return actual;
}

std::string Shown(uint64_t checksum)
{
  char shown[40];
  std::snprintf(shown, sizeof shown, "0x%016llxull", static_cast<unsigned long long>(checksum));
  return shown;
}

TEST_P(PictureChecksum, SameBytesForTheSeed)
{
  const SPictureCase& c = GetParam();
  int next_draw = 0;
  const uint64_t actual = Render_Case(c, &next_draw);
  EXPECT_EQ(Expected_Checksum(c), actual) << c.Name << ": checksum " << Shown(actual);
  EXPECT_EQ(c.NextDraw, next_draw) << c.Name;
}

// One process renders every case after another, forwards and back: nothing a
// render leaves in the process (the OpenGL context may be kept) changes the
// next picture.
TEST_F(PictureSettings, EveryCaseInTurnInOneProcess)
{
  const size_t count = sizeof(CASES) / sizeof(CASES[0]);
  for (size_t step = 0; step < 2 * count; step++) {
    const SPictureCase& c = CASES[step < count ? step : 2 * count - 1 - step];
    int next_draw = 0;
    const uint64_t actual = Render_Case(c, &next_draw);
    EXPECT_EQ(Expected_Checksum(c), actual)
        << c.Name << " at step " << step << ": checksum " << Shown(actual);
    EXPECT_EQ(c.NextDraw, next_draw) << c.Name << " at step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureChecksum, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<SPictureCase>& info) {
                           return std::string(info.param.Name);
                         });

class DeepPictureChecksum : public PictureSettings,
                            public ::testing::WithParamInterface<SPictureCase> {};

TEST_P(DeepPictureChecksum, SameBytesForTheSeed)
{
  const SPictureCase& c = GetParam();
  int next_draw = 0;
  const uint64_t actual = Render_Case(c, &next_draw, SCENE_STYLE_DEEP_FIELD);
  EXPECT_EQ(Expected_Checksum(c), actual) << c.Name << ": checksum " << Shown(actual);
  EXPECT_EQ(c.NextDraw, next_draw) << c.Name;
}

// Classic, deep and telescope pictures in turn in one process: no look leaves
// anything behind that changes another.
TEST_F(PictureSettings, EveryLookInTurnInOneProcess)
{
  const size_t count = sizeof(DEEP_CASES) / sizeof(DEEP_CASES[0]);
  for (size_t i = 0; i < count; i++) {
    for (int style : {SCENE_STYLE_DEEP_FIELD, SCENE_STYLE_TELESCOPE, SCENE_STYLE_CLASSIC}) {
      const SPictureCase& c =
          style == SCENE_STYLE_CLASSIC
              ? CASES[i]
              : (style == SCENE_STYLE_DEEP_FIELD ? DEEP_CASES[i] : TELESCOPE_CASES[i]);
      int next_draw = 0;
      const uint64_t actual = Render_Case(c, &next_draw, style);
      EXPECT_EQ(Expected_Checksum(c), actual) << c.Name << ": checksum " << Shown(actual);
      EXPECT_EQ(c.NextDraw, next_draw) << c.Name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DeepPictures, DeepPictureChecksum, ::testing::ValuesIn(DEEP_CASES),
                         [](const ::testing::TestParamInfo<SPictureCase>& info) {
                           return std::string(info.param.Name);
                         });

class TelescopePictureChecksum : public PictureSettings,
                                 public ::testing::WithParamInterface<SPictureCase> {};

TEST_P(TelescopePictureChecksum, SameBytesForTheSeed)
{
  const SPictureCase& c = GetParam();
  int next_draw = 0;
  const uint64_t actual = Render_Case(c, &next_draw, SCENE_STYLE_TELESCOPE);
  EXPECT_EQ(Expected_Checksum(c), actual) << c.Name << ": checksum " << Shown(actual);
  EXPECT_EQ(c.NextDraw, next_draw) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(TelescopePictures, TelescopePictureChecksum,
                         ::testing::ValuesIn(TELESCOPE_CASES),
                         [](const ::testing::TestParamInfo<SPictureCase>& info) {
                           return std::string(info.param.Name);
                         });

}  // namespace
