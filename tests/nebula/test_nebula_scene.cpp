/*
 * Checks nebula creation, placement, colouring, removal and drawing against a real OpenGL context.
 * The fixture makes a 320 x 240 surface current, sets up the camera and fixes the hour; the tests
 * then prepare a colour scheme, construct nebulae and let the object manager update, draw or
 * delete them. Expected values come from replaying the same seed through the same random draws, so
 * the order of draws is part of what is tested. Settings, camera, random generator and object list
 * are shared by the whole process, which is why they are set before use and the settings restored
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "billboard.h"
#include "camera3d.h"
#include "composition.h"
#include "framedriver.h"
#include "glinclude.h"
#include "localhour.h"
#include "nebula.h"
#include "proceduraltexture.h"
#include "qlmath.h"
#include "resolution.h"
#include "settings.h"
#include "smartobjectmgr.h"
#include "testsurface.h"

namespace {

const int WIDTH = 320;
const int HEIGHT = 240;
// The texture resolution a 320-pixel screen gets.
const int N = 256;

void Restore_Settings()
{
  NebulaColorEnum.Restore_Default();
  CustomNebulaColor.Restore_Default();
  DarkPatchesInNebulae.Restore_Default();
  FactorNumNebulae.Restore_Default();
  FactorNumSuns.Restore_Default();
  FactorNumStars.Restore_Default();
  Fix_Local_Hour(-1);
}

// A nebula's texture as the generator makes it after the given draws: the two
// shape parameters, then (under the mixture scheme) the colour.
struct CExpectedNebula {
  double CloudFraction;
  double Smoothness;
  CVector4 Color;
  double Coverage;
  std::vector<unsigned char> Texels;
  double Depth;
  int NextDraw;
};

// Replays a nebula's construction without building one. It seeds the shared generator itself, so a
// caller must seed again before constructing the real nebula. Each draw has to stay in this order,
// since swapping two would shift all later values.
CExpectedNebula Expected_Nebula(unsigned int seed, bool mixture, const CVector4& scene_color,
                                bool dark_patches_setting)
{
  CExpectedNebula e;
  Seed_Random(seed);
  e.CloudFraction = Random_Range(0.3, 0.5);
  e.Smoothness = Random_Range(0.4, 0.75);
  e.Color = scene_color;
  if (mixture) {
    CNebula::Random_Color(e.Color);
  }
  // The limit is inclusive and sums the three channels on the 0 to 255 scale: 250 + 0 + 0 may have
  // lanes, 251 + 0 + 0 may not.
  const bool dark = dark_patches_setting && e.Color.x + e.Color.y + e.Color.z <= 250;
  e.Texels.resize(N * N);
  e.Coverage =
      CProceduralTexture::Generate(e.Texels.data(), N, N, e.CloudFraction, e.Smoothness, dark);
  // Drawn after the texture, so it matches the real depth only if the generator has used up its
  // own draws first.
  e.Depth = Random_Range(100000.0, 150000.0);
  // One draw past the end: a constructor that takes a draw too many or too few leaves the
  // generator at a different value.
  e.NextDraw = Random_Draw();
  return e;
}

std::vector<unsigned char> Texels_Of(int texture_id)
{
  // The filler is not zero, so a read that writes nothing does not look like an empty texture.
  std::vector<unsigned char> texels(N * N, 0xCD);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_id));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  return texels;
}

// The scene pass as the frame driver sets it up; returns the picture as RGB rows.
std::vector<unsigned char> Draw_Picture()
{
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_BLEND);
  // Additive blending: each fragment's colour times its alpha is added to the picture, so
  // overlapping clouds brighten each other and black adds nothing.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0.0f);
  Camera3D.Apply();
  glDisable(GL_DEPTH_TEST);
  CSmartObjectMgr::Draw_3D_All();
  std::vector<unsigned char> pixels(WIDTH * HEIGHT * 3);
  // Rows are read without padding, as the buffer holds exactly three bytes a pixel; the default of
  // 4 is put back afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  return pixels;
}

class NebulaScene : public ::testing::Test {
protected:
  NebulaScene() : Surface(WIDTH, HEIGHT) {}

  void SetUp() override
  {
    // The context must be current before the texture limit is queried, and the window size must be
    // set before the aspect ratio is taken from it.
    Surface.Make_Current(WIDTH, HEIGHT);
    GLint max_texture_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size);
    MaxTextureSize = max_texture_size;
    Set_Window_Size(WIDTH, HEIGHT);
    Surface.Read_Screen_Size();
    Camera3D.Set_Default_Fov();
    glViewport(0, 0, WIDTH, HEIGHT);
    Camera3D.Set_Aspect_Ratio(Get_Aspect_Ratio());
    Camera3D.Look_Forward();
    Fix_Local_Hour(12);
  }

  void TearDown() override
  {
    // Deleting a nebula also deletes its texture, which needs the context, so the objects go
    // before the surface is released.
    CSmartObjectMgr::Delete_All();
    EXPECT_EQ(0, CNebula::Get_Count());
    EXPECT_EQ(0, CSmartObject::Get_Count());
    Surface.Release();
    Restore_Settings();
  }

  // Prepares a scene under the chosen scheme with the given colour reference.
  void Prepare_Chosen(int color_reference)
  {
    NebulaColorEnum.Set_Value(COLOR_SCHEME_CHOSEN);
    CustomNebulaColor.Set_Value(color_reference);
    CNebula::Prepare();
    ASSERT_EQ(N, CProceduralTexture::Get_Resolution());
  }

  CTestSurface Surface;
};

TEST_F(NebulaScene, CountRule)
{
  struct CCase {
    float Factor;
    int Expected;
  };
  // The cases fit twenty times the factor, cut to a whole number and held between 0 and 20: 0.22
  // gives 4.4, so 4; 0.049 gives 0.98, so 0; 1.5 gives 30, so 20.
  const CCase CASES[] = {{0.22f, 4}, {0.049f, 0}, {0.05f, 1}, {1.5f, 20}, {0.0f, 0}, {-2.0f, 0}};
  Prepare_Chosen(0x00FF0000);
  for (const CCase& c : CASES) {
    FactorNumNebulae.Set_Value(c.Factor);
    CNebula::Create_All();
    EXPECT_EQ(c.Expected, CNebula::TargetCount) << "factor " << c.Factor;
    EXPECT_EQ(c.Expected, CNebula::Get_Count()) << "factor " << c.Factor;
    // Each nebula brings its billboard.
    EXPECT_EQ(c.Expected, CBillboard::Get_Count()) << "factor " << c.Factor;
    CSmartObjectMgr::Delete_All();
    EXPECT_EQ(0, CNebula::Get_Count());
  }
}

TEST_F(NebulaScene, ConstructionTakesItsDrawsInOrder)
{
  struct CCase {
    int Scheme;
    bool DarkPatches;
  };
  const CCase CASES[] = {
      {COLOR_SCHEME_MIXTURE, true}, {COLOR_SCHEME_MIXTURE, false}, {COLOR_SCHEME_CHOSEN, true}};
  for (const CCase& c : CASES) {
    Prepare_Chosen(0x660000);
    // Set after Prepare, so the scene colour still comes from the chosen reference; under the
    // mixture scheme the constructor draws a colour of its own.
    NebulaColorEnum.Set_Value(c.Scheme);
    DarkPatchesInNebulae.Set_Value(c.DarkPatches);
    for (unsigned int seed : {3u, 4u}) {
      const CExpectedNebula e = Expected_Nebula(seed, c.Scheme == COLOR_SCHEME_MIXTURE,
                                                CNebula::SceneColor, c.DarkPatches);
      Seed_Random(seed);
      CNebula* nebula = new CNebula();
      // Compared before anything else can draw. The values below are compared exactly, because
      // both sides run the same arithmetic on the same draws.
      EXPECT_EQ(e.NextDraw, Random_Draw()) << "scheme " << c.Scheme << " seed " << seed;
      EXPECT_EQ(e.CloudFraction, nebula->CloudFraction);
      EXPECT_EQ(e.Smoothness, nebula->Smoothness);
      EXPECT_EQ(e.Color.x, nebula->Color.x);
      EXPECT_EQ(e.Color.y, nebula->Color.y);
      EXPECT_EQ(e.Color.z, nebula->Color.z);
      EXPECT_EQ(e.Coverage, nebula->Coverage);
      EXPECT_EQ(e.Texels, Texels_Of(nebula->TextureId));
      EXPECT_EQ(0.0, nebula->Position.x);
      EXPECT_EQ(0.0, nebula->Position.y);
      EXPECT_EQ(Camera3D.Eye.z - e.Depth, nebula->Position.z);
      EXPECT_EQ(CNebula::Size_At_Depth(e.Depth), nebula->Size);
      EXPECT_EQ(1.0, nebula->Brightness);
      ASSERT_NE(nullptr, nebula->PBillboard);
      EXPECT_STREQ("Nebula", nebula->PBillboard->Get_Name());
      EXPECT_EQ(nebula->Size, nebula->PBillboard->Get_Size());
      EXPECT_EQ(nebula->TextureId, nebula->PBillboard->Get_Texture_Id());
      // The billboard stands just before its owner in the manager's list.
      EXPECT_EQ(nebula->PBillboard, CSmartObjectMgr::Get_Head());
      EXPECT_EQ(nebula, nebula->PBillboard->PNext);
      CSmartObjectMgr::Delete_All();
    }
  }
}

TEST_F(NebulaScene, SizeSpansTheViewWidth)
{
  // 4:3 gives FovY 134.25.
  EXPECT_DOUBLE_EQ(134.25, Camera3D.FovY);
  // Half the view width at that depth: 4/3 times tan(67.125 degrees), about 3.16, times 100000.
  // The shortened pi matters: full precision would move the result by about 0.015, far beyond the
  // 1e-6 allowed below.
  const double expected = 4.0 / 3.0 * std::tan(134.25 * 0.5 * 3.1415927 / 180) * 100000;
  EXPECT_NEAR(3.16e5, CNebula::Size_At_Depth(100000.0), 0.001e5);
  EXPECT_NEAR(expected, CNebula::Size_At_Depth(100000.0), 1e-6);
  // A portrait target takes the half height, the larger extent, so the square
  // still covers the picture.
  Camera3D.Set_Aspect_Ratio(0.75);
  // The field of view is read again here, after the aspect ratio has changed. At 0.75 the half
  // width is only three quarters of this height.
  const double half_height = std::tan(Degrees_To_Radians(Camera3D.FovY * 0.5)) * 100000;
  EXPECT_EQ(half_height, CNebula::Size_At_Depth(100000.0));
}

TEST_F(NebulaScene, CoverageOutsideTenToSeventyRemovesTheNebula)
{
  struct CCase {
    double Coverage;
    bool Stays;
  };
  const CCase CASES[] = {{9.99, false}, {10.0, true}, {70.0, true},  {70.01, false},
                         {0.0, false},  {45.0, true}, {100.0, false}};
  Prepare_Chosen(0x00FF0000);
  std::vector<CNebula*> nebulae;
  for (const CCase& c : CASES) {
    CNebula* nebula = new CNebula();
    // Overwrites what the generator measured, so the outcome of the next update does not depend on
    // the random texture.
    nebula->Coverage = c.Coverage;
    nebulae.push_back(nebula);
  }
  std::vector<CBillboard*> billboards;
  for (CNebula* nebula : nebulae) {
    // Collected before the update, because the removed nebulae can no longer be asked for their
    // billboards afterwards.
    billboards.push_back(nebula->PBillboard);
  }
  CSmartObjectMgr::Update_All();
  int stays = 0;
  for (size_t i = 0; i < nebulae.size(); ++i) {
    stays += CASES[i].Stays ? 1 : 0;
  }
  // Three of the seven cases stay: 10, 45 and 70, both bounds included. Four billboards are
  // therefore marked in this pass and gone after the next.
  EXPECT_EQ(stays, CNebula::Get_Count());
  // The removed owners marked their billboards, which the manager had already
  // visited in this pass; the next pass deletes them.
  EXPECT_EQ(static_cast<int>(nebulae.size()), CBillboard::Get_Count());
  int marked = 0;
  for (size_t i = 0; i < nebulae.size(); ++i) {
    EXPECT_EQ(!CASES[i].Stays, billboards[i]->Is_Dead()) << "coverage " << CASES[i].Coverage;
    marked += billboards[i]->Is_Dead() ? 1 : 0;
  }
  EXPECT_EQ(static_cast<int>(nebulae.size()) - stays, marked);
  CSmartObjectMgr::Update_All();
  EXPECT_EQ(stays, CBillboard::Get_Count());
  EXPECT_EQ(stays, CNebula::Get_Count());
}

TEST_F(NebulaScene, NebulaBehindTheEyeIsRemoved)
{
  Prepare_Chosen(0x00FF0000);
  CNebula* nebula = new CNebula();
  // Inside the permitted range, so only the position can cause the removal. The camera looks
  // towards negative z, which puts Eye.z + 1 behind it.
  nebula->Coverage = 40.0;
  nebula->Position.z = Camera3D.Eye.z + 1.0;
  CSmartObjectMgr::Update_All();
  EXPECT_EQ(0, CNebula::Get_Count());
}

TEST_F(NebulaScene, UpdatePlacesAndColoursTheBillboard)
{
  Prepare_Chosen(0x00336699);  // red 0x99, green 0x66, blue 0x33
  CNebula* nebula = new CNebula();
  nebula->Coverage = 40.0;
  const CVector3 position = nebula->Position;
  CSmartObjectMgr::Update_All();
  const CVector4& color = nebula->PBillboard->Get_Color();
  // The factor is 1/255, and the low byte of the reference is red: 0x99 is 153, which becomes 0.6.
  EXPECT_EQ(0x99 * 0.00392156862745098, color.x);
  EXPECT_EQ(0x66 * 0.00392156862745098, color.y);
  EXPECT_EQ(0x33 * 0.00392156862745098, color.z);
  EXPECT_EQ(1.0, color.w);
  EXPECT_EQ(position.z, nebula->PBillboard->Position.z);
  EXPECT_EQ(position.x, nebula->PBillboard->Position.x);

  // Nearer than 25000 the cloud fades with the distance.
  nebula->Position.z = Camera3D.Eye.z - 20000.0;
  nebula->Brightness = 0.5;
  nebula->Update();
  // 20000 x 0.00004 is 0.8, halved by the brightness to 0.4. At 25000 the distance factor reaches
  // 1.
  EXPECT_DOUBLE_EQ(20000.0 * 0.00004 * 0.5, nebula->PBillboard->Get_Color().w);
  EXPECT_EQ(nebula->Position.z, nebula->PBillboard->Position.z);
}

TEST_F(NebulaScene, RemovedNebulaIsNotDrawnAndKeptOneShowsItsColour)
{
  Prepare_Chosen(0x00FF0000);  // pure blue
  CNebula* removed = new CNebula();
  removed->Coverage = 9.99;
  CSmartObjectMgr::Update_All();
  ASSERT_EQ(0, CNebula::Get_Count());
  // Its dead billboard is still listed until the next pass, and must stay dark.
  ASSERT_EQ(1, CBillboard::Get_Count());
  for (unsigned char byte : Draw_Picture()) {
    ASSERT_EQ(0, byte);
  }
  CSmartObjectMgr::Delete_All();

  CNebula* kept = new CNebula();
  kept->Coverage = 40.0;
  CSmartObjectMgr::Update_All();
  ASSERT_EQ(1, CNebula::Get_Count());
  const std::vector<unsigned char> pixels = Draw_Picture();
  int lit = 0;
  for (size_t i = 0; i < pixels.size(); i += 3) {
    ASSERT_EQ(0, pixels[i]) << "red at " << i / 3;
    ASSERT_EQ(0, pixels[i + 1]) << "green at " << i / 3;
    lit += pixels[i + 2] > 0 ? 1 : 0;
  }
  // A fiftieth of the picture is 1536 pixels, so a few stray lit pixels are not enough.
  EXPECT_GT(lit, WIDTH * HEIGHT / 50);
}

TEST_F(NebulaScene, DarkLanesOnlyInDimNebulae)
{
  // Red 250 sums to 250 and may get lanes; red 251 never does, nor any colour
  // when the setting is off.
  struct CCase {
    int Reference;
    bool Setting;
    bool Lanes;
  };
  const CCase CASES[] = {{0x0000FA, true, true},
                         {0x0000FB, true, false},
                         {0x660000, true, true},
                         {0xFFFFFF, true, false},
                         {0x660000, false, false}};
  // A seed whose lanes change the texture.
  Prepare_Chosen(0x0000FA);
  // Looks for a seed where lanes make a visible difference; with any other seed a wrong decision
  // about lanes would give the same texels and go unnoticed.
  unsigned int seed = 1;
  for (;; ++seed) {
    // Black sums to 0, below the limit, so the last argument alone decides whether this texture
    // has lanes.
    const CExpectedNebula with = Expected_Nebula(seed, false, CVector4(0, 0, 0, 255), true);
    const CExpectedNebula without = Expected_Nebula(seed, false, CVector4(0, 0, 0, 255), false);
    if (with.Texels != without.Texels) {
      break;
    }
  }
  for (const CCase& c : CASES) {
    Prepare_Chosen(c.Reference);
    DarkPatchesInNebulae.Set_Value(c.Setting);
    const CExpectedNebula e = Expected_Nebula(seed, false, CVector4(0, 0, 0, 255), c.Lanes);
    Seed_Random(seed);
    CNebula* nebula = new CNebula();
    EXPECT_EQ(e.Texels, Texels_Of(nebula->TextureId)) << std::hex << c.Reference;
    EXPECT_EQ(e.Coverage, nebula->Coverage);
    CSmartObjectMgr::Delete_All();
  }
}

TEST_F(NebulaScene, DeletingTheNebulaDeletesItsTexture)
{
  Prepare_Chosen(0x00FF0000);
  CNebula* nebula = new CNebula();
  // Copied first, since the nebula is gone when the name is checked again.
  const GLuint name = static_cast<GLuint>(nebula->TextureId);
  EXPECT_EQ(GL_TRUE, glIsTexture(name));
  CSmartObjectMgr::Delete_All();
  EXPECT_EQ(GL_FALSE, glIsTexture(name));
}

// Stands outside the fixture because the whole frame is rendered on a surface of its own, so this
// test sets and restores the settings itself. With no suns or stars, the nebulae are the only
// source of light.
TEST(NebulaFrame, WholeFrameShowsTheChosenNebulaColourOnly)
{
  FactorNumSuns.Set_Value(0.0f);
  FactorNumStars.Set_Value(0.0f);
  FactorNumNebulae.Set_Value(0.22f);
  NebulaColorEnum.Set_Value(COLOR_SCHEME_CHOSEN);
  CustomNebulaColor.Set_Value(0x00FF0000);
  int blue_frames = 0;
  for (unsigned int seed = 1; seed <= 3; ++seed) {
    Seed_Random(seed);
    CTestSurface surface(WIDTH, HEIGHT);
    const SPicture picture = Render_Frame(surface, WIDTH, HEIGHT);
    const unsigned char* rows = picture.Rows.data();
    EXPECT_EQ(0, CSmartObject::Get_Count());
    EXPECT_FALSE(CTestSurface::Is_Any_Context_Current());
    int blue = 0;
    for (int y = 0; y < HEIGHT; ++y) {
      // Rows are stepped by their stride, which need not equal three bytes a pixel. Blue comes
      // first in each pixel here, then green and red.
      const unsigned char* row = rows + y * Row_Stride(WIDTH);
      for (int x = 0; x < WIDTH; ++x) {
        EXPECT_EQ(0, row[x * 3 + 1]);
        EXPECT_EQ(0, row[x * 3 + 2]);
        blue += row[x * 3] > 0 ? 1 : 0;
      }
    }
    blue_frames += blue > 0 ? 1 : 0;
  }
  // One lit frame of three is enough, as a seed may give only clouds whose coverage gets them
  // removed.
  EXPECT_GT(blue_frames, 0);
  Restore_Settings();
}

}  // namespace
