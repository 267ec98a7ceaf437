/*
 * Checks that the texts stored with a picture are enough to draw it again. The tests put values
 * into the global scene settings, build an SPicture holding only size and scene origins, and let
 * Picture_Texts combine the two. The texts then go back through the option parser, the layout
 * reader or the scene code decoder, and the results are compared with what went in. Because the
 * settings are shared by the whole program, texts must be made before the settings are restored,
 * and tests that change settings restore them at the end.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "options.h"
#include "layouttext.h"
#include "picturetexts.h"
#include "scenecode.h"
#include "scenesettings.h"
#include "settings.h"

namespace {

// One value for each global setting that the texts must carry. The tables below fill it by
// position, so a new or moved field means changing every row with it.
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
  int Style;
  float Galaxies;
};

// Writes all eleven settings, so nothing from an earlier scene or test leaks into the texts made
// next.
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
  SceneStyle.Set_Value(scene.Style);
  FactorNumGalaxies.Set_Value(scene.Galaxies);
}

// The "Render" text, given back to the renderer's parser, restores exactly the
// seed, size, hour and settings it was made from.
TEST(PictureTexts, RenderOptionsRestoreEverySettingExactly)
{
  // The factors include values without a short decimal form, such as 1/3 and 0.123456789. Since
  // they are compared for equality later, the text must print enough digits to bring back the same
  // float.
  const SScene scenes[] = {
      {0.15f, 0.35f, 0.22f, 0, 2, 0xFFFFFF, 0x660000, true, true, 0, 0.3f},
      {0.123456789f, 1.0f / 3.0f, 0.0f, 1, 0, 0x123456, 0x0000FF, false, true, 1, 0.0f},
      {0.9f, 0.0f, 0.7f, 2, 1, 0x000000, 0xABCDEF, true, false, 1, 0.987654321f},
      {0.5f, 0.75f, 0.3f, 1, 2, 0xFFEEDD, 0x112233, false, false, 2, 1.0f},
  };
  // Covers both ends of the ranges: seed 0 and 4294967295, the largest 32-bit value, with hours 0
  // and 23. Three of the seeds do not fit a signed int, so a signed conversion on the way would
  // show.
  const SSceneOrigin origins[] = {{0u, 0}, {4294967295u, 23}, {3141592653u, 12}, {2718281828u, 4}};
  for (int i = 0; i < 4; i++) {
    Apply(scenes[i]);
    SPicture picture;
    // Width and height change with each round, for example 1002x698 for i = 2, so swapped or stale
    // sizes are noticed.
    picture.Width = 1000 + i;
    picture.Height = 700 - i;
    picture.Scenes.push_back({{0, 0, picture.Width, picture.Height}, origins[i]});
    const std::string text = Render_Options_Text(picture);
    const std::vector<SPngText> texts = Picture_Texts(picture);
    // A single picture is fully described by its plain options, so no layout text may appear.
    EXPECT_EQ(nullptr, Find_Png_Text(texts, "Layout"));
    ASSERT_NE(nullptr, Find_Png_Text(texts, "Render"));
    EXPECT_EQ(text, *Find_Png_Text(texts, "Render"));
    EXPECT_EQ(std::to_string(origins[i].Seed), *Find_Png_Text(texts, "Seed"));
    EXPECT_EQ(std::to_string(origins[i].Hour), *Find_Png_Text(texts, "Hour"));
    EXPECT_EQ(std::to_string(scenes[i].NebulaColor), *Find_Png_Text(texts, "CustomNebulaColor"));

    // The settings now leave the values given by Apply. Without this the comparisons below would
    // pass even if the parser set nothing.
    Restore_Scene_Settings();
    std::vector<std::string> words = {"skyloom_render"};
    std::istringstream split(text);
    for (std::string word; split >> word;) {
      words.push_back(word);
    }
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so this waits until the list is complete: a
    // later push_back could move the strings and leave the pointers dangling.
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
    // The parser writes scene settings straight into the globals, while seed, hour and size come
    // back in options; hence the two places that are compared.
    EXPECT_EQ(scenes[i].Suns, FactorNumSuns.Get_Value()) << text;
    EXPECT_EQ(scenes[i].Stars, FactorNumStars.Get_Value()) << text;
    EXPECT_EQ(scenes[i].Nebulae, FactorNumNebulae.Get_Value()) << text;
    EXPECT_EQ(scenes[i].SunScheme, SunColorEnum.Get_Value());
    EXPECT_EQ(scenes[i].NebulaScheme, NebulaColorEnum.Get_Value());
    EXPECT_EQ(scenes[i].SunColor, CustomSunColor.Get_Value()) << text;
    EXPECT_EQ(scenes[i].NebulaColor, CustomNebulaColor.Get_Value()) << text;
    EXPECT_EQ(scenes[i].Flares, ShowSunFlare.Get_Value());
    EXPECT_EQ(scenes[i].DarkPatches, DarkPatchesInNebulae.Get_Value());
    EXPECT_EQ(scenes[i].Style, SceneStyle.Get_Value()) << text;
    EXPECT_EQ(scenes[i].Galaxies, FactorNumGalaxies.Get_Value()) << text;
    EXPECT_EQ(std::to_string(scenes[i].Style), *Find_Png_Text(texts, "SceneStyle"));
  }
  Restore_Scene_Settings();
}

// Splits an options text into the renderer's parser.
bool Parse_Text(const std::string& text, SRenderOptions* options, std::string* error)
{
  // The first word stands for the program's name, as in a real argv. The text is split at blanks
  // only, without any quoting, so an option value must not contain one.
  std::vector<std::string> words = {"skyloom_render"};
  std::istringstream split(text);
  for (std::string word; split >> word;) {
    words.push_back(word);
  }
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(&word[0]);
  }
  return Parse_Render_Options(static_cast<int>(argv.size()), argv.data(), options, error);
}

// A span picture's texts name every scene; its "Render" text gives the
// renderer the same scenes, and the picture's texts give them back to the
// program (Previous).
TEST(PictureTexts, SpanLayoutComesBackWhole)
{
  Restore_Scene_Settings();
  SPicture picture;
  picture.Width = 1624;
  picture.Height = 800;
  picture.Style = PICTURE_SPAN;
  // Each scene is left, top, width, height, then seed and hour. The first reaches 600 + 1024 =
  // 1624 to the right and the second 800 down, which gives the picture's 1624x800. The first scene
  // is not the leftmost, so sorting by position would be caught.
  picture.Scenes = {{{600, 0, 1024, 768}, {4294967295u, 23}}, {{0, 0, 600, 800}, {0u, 0}}};
  const std::vector<SPngText> texts = Picture_Texts(picture);
  ASSERT_NE(nullptr, Find_Png_Text(texts, "Layout"));
  EXPECT_EQ("1024x768+600+0:4294967295:23,600x800+0+0:0:0", *Find_Png_Text(texts, "Layout"));
  // The name's seed: the primary monitor's scene, which comes first.
  EXPECT_EQ("4294967295", *Find_Png_Text(texts, "Seed"));
  EXPECT_EQ("1624", *Find_Png_Text(texts, "Width"));
  const std::string render = *Find_Png_Text(texts, "Render");
  // Found at position 0: the layout opens the text, and the settings follow directly, with no
  // separate seed, hour or size between them.
  EXPECT_EQ(0u, render.find("--layout 1024x768+600+0:4294967295:23,600x800+0+0:0:0 --suns "))
      << render;

  SRenderOptions options;
  std::string error;
  ASSERT_TRUE(Parse_Text(render, &options, &error)) << error;
  // No size option was given, so 1624x800 must have been worked out from the extent of the two
  // scenes.
  EXPECT_EQ(1624, options.Width);
  EXPECT_EQ(800, options.Height);
  ASSERT_EQ(2u, options.Layout.size());
  EXPECT_EQ(600, options.Layout[0].Rect.Left);
  EXPECT_EQ(768, options.Layout[0].Rect.Height);
  EXPECT_EQ(4294967295u, options.Layout[0].Origin.Seed);
  EXPECT_EQ(23, options.Layout[0].Origin.Hour);

  SPicture decoded;
  // The size is filled in first because Scenes_From_Texts accepts a layout only if it fits the
  // picture that was decoded.
  decoded.Width = 1624;
  decoded.Height = 800;
  ASSERT_TRUE(Scenes_From_Texts(texts, &decoded));
  EXPECT_EQ(PICTURE_SPAN, decoded.Style);
  ASSERT_EQ(2u, decoded.Scenes.size());
  EXPECT_EQ(0u, decoded.Scenes[1].Origin.Seed);
  EXPECT_EQ(800, decoded.Scenes[1].Rect.Height);
  // A layout that is not the picture's (a picture cut or replaced by hand): none.
  decoded.Width = 1600;
  // The earlier call left two scenes and the span style in decoded. A refusal must clear both, or
  // a caller would go on with scenes that do not belong to the picture.
  EXPECT_FALSE(Scenes_From_Texts(texts, &decoded));
  EXPECT_TRUE(decoded.Scenes.empty());
  EXPECT_EQ(PICTURE_SINGLE, decoded.Style);
}

// Layouts edited by hand into nonsense: refused with the reason (the renderer
// exits 2 with it; Previous installs such a picture as a single one).
TEST(PictureTexts, NonsenseLayoutsAreRefusedWithTheReason)
{
  // Most rows break the form of one scene: a missing hour, hour 24, or seed 4294967296, one more
  // than 32 bits hold. The later rows are well formed but clash as a whole: scenes that overlap,
  // 16000 + 100 = 16100 pixels across, 8000x8000 in a single scene, and 17 scenes where 16 is the
  // limit.
  const struct {
    const char* Layout;
    const char* Reason;  // a part of the error
  } cases[] = {
      {"", "is not WIDTHxHEIGHT"},
      {"garbage", "\"garbage\" is not"},
      {"100x100+0+0:1", "is not"},
      {"100x100+0+0:1:24", "is not"},
      {"100x100+0+0:4294967296:1", "is not"},
      {"100x100-5+0:1:1", "is not"},
      {"0x100+0+0:1:1", "is not"},
      {"16385x100+0+0:1:1", "is not"},
      {"100x100+0+0:1:1,", "\"\" is not"},
      {"100x100+0+0:1:1,100x100+50+50:2:2", "overlaps"},
      {"16000x16000+0+0:1:1,100x100+16000+0:2:2", "larger than"},
      {"8000x8000+0+0:1:1", "larger than"},
      {"1x1+0+0:1:1,1x1+1+0:1:1,1x1+2+0:1:1,1x1+3+0:1:1,1x1+4+0:1:1,1x1+5+0:1:1,1x1+6+0:1:1,"
       "1x1+7+0:1:1,1x1+8+0:1:1,1x1+9+0:1:1,1x1+10+0:1:1,1x1+11+0:1:1,1x1+12+0:1:1,"
       "1x1+13+0:1:1,1x1+14+0:1:1,1x1+15+0:1:1,1x1+16+0:1:1",
       "more than 16 scenes"},
  };
  for (const auto& c : cases) {
    std::vector<SPictureScene> scenes;
    int width = 0;
    int height = 0;
    std::string error;
    EXPECT_FALSE(Parse_Layout_Text(c.Layout, &scenes, &width, &height, &error)) << c.Layout;
    EXPECT_NE(std::string::npos, error.find(c.Reason)) << c.Layout << ": " << error;
    // The list stays empty even when the first scene was good and the second spoiled the layout,
    // so no half-read layout gets out.
    EXPECT_TRUE(scenes.empty()) << c.Layout;

    SRenderOptions options;
    // The value is joined with an equals sign, so it stays one word with its option when
    // Parse_Text splits at blanks.
    const std::string text = std::string("--layout=") + c.Layout;
    EXPECT_FALSE(Parse_Text(text, &options, &error)) << text;
    EXPECT_NE(std::string::npos, error.find("--layout")) << error;
  }
  // With a layout, the scenes' own size, seeds and hours are the only ones.
  for (const char* extra : {"--seed 3", "--hour 4", "--count 2", "--width 640", "--size 10x10"}) {
    SRenderOptions options;
    std::string error;
    // The layout is valid by itself, as is the form of each added option, so the refusal comes
    // from using them together.
    EXPECT_FALSE(Parse_Text(std::string("--layout 10x10+0+0:1:1 ") + extra, &options, &error))
        << extra;
    EXPECT_NE(std::string::npos, error.find("leave out")) << error;
  }
}

// A stored look the scene does not know draws classic, and every text says so:
// the picture is drawn again as it was drawn.
TEST(PictureTexts, AnUnknownLookIsWrittenAsClassic)
{
  // Stored is what the setting holds, Text the number written for it, and Style the word in the
  // options. Values on both sides of the known 0 to 2 are tried: 3 and -1 both become 0, classic.
  const struct {
    int Stored;
    const char* Text;
    const char* Style;
  } cases[] = {{0, "0", "classic"}, {1, "1", "deep"},     {2, "2", "telescope"},
               {3, "0", "classic"}, {-1, "0", "classic"}, {7, "0", "classic"}};
  for (const auto& c : cases) {
    Restore_Scene_Settings();
    SceneStyle.Set_Value(c.Stored);
    SPicture picture;
    picture.Width = 320;
    picture.Height = 200;
    picture.Scenes.push_back({{0, 0, 320, 200}, {77u, 9}});
    const std::vector<SPngText> texts = Picture_Texts(picture);
    EXPECT_EQ(c.Text, *Find_Png_Text(texts, "SceneStyle")) << c.Stored;
    const std::string render = *Find_Png_Text(texts, "Render");
    // The blanks on both sides make this match the whole word, not just the start of a longer one.
    EXPECT_NE(std::string::npos, render.find(std::string(" --style ") + c.Style + " "))
        << c.Stored << ": " << render;
    const SSceneCodeResult code = Decode_Scene_Code(*Find_Png_Text(texts, "Code"));
    ASSERT_EQ(SCENE_CODE_OK, code.Error);
    // The code must agree with the other two texts: a stored 7 is decoded as look 0, not as 7 or
    // an error.
    EXPECT_EQ(std::to_string(code.Code.Look), c.Text) << c.Stored;
  }
  Restore_Scene_Settings();
}

// The "Code" text names the same scene: given to --code it sets the seed, hour
// and every setting as the picture had them (factors on the slider's scale),
// in each look.
TEST(PictureTexts, CodeTextDrawsTheSameScene)
{
  for (int look : {0, 1, 2}) {
    SCOPED_TRACE(look);
    // The factors must come through the code unchanged, since they are compared for equality
    // below. They are coarser than the ones in the "Render" test, which go down to digits like
    // 0.123456789.
    const SScene scene = {0.9f, 0.001f, 0.5f, 1, 0, 0x123456, 0x0000FF, false, true, look, 0.25f};
    Apply(scene);
    const SSceneOrigin origin = {3141592653u, 5};
    SPicture picture;
    picture.Width = 640;
    picture.Height = 480;
    picture.Scenes.push_back({{0, 0, 640, 480}, origin});
    const std::vector<SPngText> texts = Picture_Texts(picture);
    ASSERT_NE(nullptr, Find_Png_Text(texts, "Code"));
    // Copied out of the texts because argv needs a writable char pointer; the copy has to live
    // until the parser returns.
    std::string code = *Find_Png_Text(texts, "Code");
    Restore_Scene_Settings();

    std::string program = "skyloom_render";
    std::string option = "--code";
    // Here option and value are two separate words, so the parser must take the third entry as the
    // value of the second.
    std::vector<char*> argv = {&program[0], &option[0], &code[0]};
    SRenderOptions options;
    std::string error;
    ASSERT_TRUE(Parse_Render_Options(3, argv.data(), &options, &error)) << error;
    EXPECT_TRUE(options.HasCode);
    EXPECT_EQ(origin.Seed, options.Seed);
    EXPECT_EQ(origin.Hour, options.Hour);
    // All settings were restored before parsing, so these values must have been unpacked from the
    // code alone.
    EXPECT_EQ(scene.Suns, FactorNumSuns.Get_Value());
    EXPECT_EQ(scene.Stars, FactorNumStars.Get_Value());
    EXPECT_EQ(scene.Nebulae, FactorNumNebulae.Get_Value());
    EXPECT_EQ(scene.SunScheme, SunColorEnum.Get_Value());
    EXPECT_EQ(scene.NebulaScheme, NebulaColorEnum.Get_Value());
    EXPECT_EQ(scene.SunColor, CustomSunColor.Get_Value());
    EXPECT_EQ(scene.NebulaColor, CustomNebulaColor.Get_Value());
    EXPECT_EQ(scene.Flares, ShowSunFlare.Get_Value());
    EXPECT_EQ(scene.DarkPatches, DarkPatchesInNebulae.Get_Value());
    EXPECT_EQ(scene.Style, SceneStyle.Get_Value());
    EXPECT_EQ(scene.Galaxies, FactorNumGalaxies.Get_Value());
    Restore_Scene_Settings();
  }
}

}  // namespace
