#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "options.h"
#include "picturetexts.h"
#include "scenecode.h"
#include "scenesettings.h"
#include "settings.h"

namespace {

struct SScene {
  float Suns;
  float Stars;
  float Nebulae;
  int SunScheme;
  int NebulaScheme;
  int SunColor;
  int NebulaColor;
  bool Flares;
  bool DarkPatches;
};

void Apply(const SScene& scene)
{
  FactorNumSuns.Set_Value(scene.Suns);
  FactorNumStars.Set_Value(scene.Stars);
  FactorNumNebulae.Set_Value(scene.Nebulae);
  SunColorEnum.Set_Value(scene.SunScheme);
  NebulaColorEnum.Set_Value(scene.NebulaScheme);
  CustomSunColor.Set_Value(scene.SunColor);
  CustomNebulaColor.Set_Value(scene.NebulaColor);
  ShowSunFlare.Set_Value(scene.Flares);
  DarkPatchesInNebulae.Set_Value(scene.DarkPatches);
}

// The "Render" text, given back to the renderer's parser, restores exactly the
// seed, size, hour and settings it was made from.
TEST(PictureTexts, RenderOptionsRestoreEverySettingExactly)
{
  const SScene scenes[] = {
      {0.15f, 0.35f, 0.22f, 0, 2, 0xFFFFFF, 0x660000, true, true},
      {0.123456789f, 1.0f / 3.0f, 0.0f, 1, 0, 0x123456, 0x0000FF, false, true},
      {0.9f, 0.0f, 0.7f, 2, 1, 0x000000, 0xABCDEF, true, false},
  };
  const SSceneOrigin origins[] = {{0u, 0}, {4294967295u, 23}, {3141592653u, 12}};
  for (int i = 0; i < 3; i++) {
    Apply(scenes[i]);
    const std::string text = Render_Options_Text(origins[i], 1000 + i, 700 - i);
    const std::vector<SPngText> texts = Picture_Texts(origins[i], 1000 + i, 700 - i);
    ASSERT_NE(nullptr, Find_Png_Text(texts, "Render"));
    EXPECT_EQ(text, *Find_Png_Text(texts, "Render"));
    EXPECT_EQ(std::to_string(origins[i].Seed), *Find_Png_Text(texts, "Seed"));
    EXPECT_EQ(std::to_string(origins[i].Hour), *Find_Png_Text(texts, "Hour"));
    EXPECT_EQ(std::to_string(scenes[i].NebulaColor), *Find_Png_Text(texts, "CustomNebulaColor"));

    Restore_Scene_Settings();
    std::vector<std::string> words = {"skyloom_render"};
    std::istringstream split(text);
    for (std::string word; split >> word;) {
      words.push_back(word);
    }
    std::vector<char*> argv;
    for (std::string& word : words) {
      argv.push_back(&word[0]);
    }
    SRenderOptions options;
    std::string error;
    ASSERT_TRUE(Parse_Render_Options(static_cast<int>(argv.size()), argv.data(), &options, &error))
        << text << ": " << error;
    EXPECT_TRUE(options.HasSeed);
    EXPECT_EQ(origins[i].Seed, options.Seed);
    EXPECT_EQ(origins[i].Hour, options.Hour);
    EXPECT_EQ(1000 + i, options.Width);
    EXPECT_EQ(700 - i, options.Height);
    EXPECT_EQ(scenes[i].Suns, FactorNumSuns.Get_Value()) << text;
    EXPECT_EQ(scenes[i].Stars, FactorNumStars.Get_Value()) << text;
    EXPECT_EQ(scenes[i].Nebulae, FactorNumNebulae.Get_Value()) << text;
    EXPECT_EQ(scenes[i].SunScheme, SunColorEnum.Get_Value());
    EXPECT_EQ(scenes[i].NebulaScheme, NebulaColorEnum.Get_Value());
    EXPECT_EQ(scenes[i].SunColor, CustomSunColor.Get_Value()) << text;
    EXPECT_EQ(scenes[i].NebulaColor, CustomNebulaColor.Get_Value()) << text;
    EXPECT_EQ(scenes[i].Flares, ShowSunFlare.Get_Value());
    EXPECT_EQ(scenes[i].DarkPatches, DarkPatchesInNebulae.Get_Value());
  }
  Restore_Scene_Settings();
}

// The "Code" text names the same scene: given to --code it sets the seed, hour
// and every setting as the picture had them (factors on the slider's scale).
TEST(PictureTexts, CodeTextDrawsTheSameScene)
{
  const SScene scene = {0.9f, 0.001f, 0.5f, 1, 0, 0x123456, 0x0000FF, false, true};
  Apply(scene);
  const SSceneOrigin origin = {3141592653u, 5};
  const std::vector<SPngText> texts = Picture_Texts(origin, 640, 480);
  ASSERT_NE(nullptr, Find_Png_Text(texts, "Code"));
  std::string code = *Find_Png_Text(texts, "Code");
  Restore_Scene_Settings();

  std::string program = "skyloom_render";
  std::string option = "--code";
  std::vector<char*> argv = {&program[0], &option[0], &code[0]};
  SRenderOptions options;
  std::string error;
  ASSERT_TRUE(Parse_Render_Options(3, argv.data(), &options, &error)) << error;
  EXPECT_TRUE(options.HasCode);
  EXPECT_EQ(origin.Seed, options.Seed);
  EXPECT_EQ(origin.Hour, options.Hour);
  EXPECT_EQ(scene.Suns, FactorNumSuns.Get_Value());
  EXPECT_EQ(scene.Stars, FactorNumStars.Get_Value());
  EXPECT_EQ(scene.Nebulae, FactorNumNebulae.Get_Value());
  EXPECT_EQ(scene.SunScheme, SunColorEnum.Get_Value());
  EXPECT_EQ(scene.NebulaScheme, NebulaColorEnum.Get_Value());
  EXPECT_EQ(scene.SunColor, CustomSunColor.Get_Value());
  EXPECT_EQ(scene.NebulaColor, CustomNebulaColor.Get_Value());
  EXPECT_EQ(scene.Flares, ShowSunFlare.Get_Value());
  EXPECT_EQ(scene.DarkPatches, DarkPatchesInNebulae.Get_Value());
  Restore_Scene_Settings();
}

}  // namespace
