/*
 * Checks the stars' placing, brightness, number and drawing on a plane at depth 80000.
 * CStar::Prepare derives static half extents from the global camera, and the constructor takes
 * random draws to pick a place within them. Prepare therefore has to run after the camera is set
 * and before stars are placed. Reseeding replays the same draws, which lets the tests predict a
 * star or count the draws used.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "glinclude.h"
#include "qlmath.h"
#include "resolution.h"
#include "scenefixture.h"
#include "smartobjectmgr.h"
#include "testglcontext.h"

namespace {

class Stars : public SceneFixture {};

TEST_F(Stars, ExtentsAreTheViewAtTheStarDepth)
{
  CStar::Prepare();
  // tan(50.34 degrees) x 80000 is about 96510; the width is 16/9 of that, about 171574.
  const double half_height = std::tan(Degrees_To_Radians(100.6875 * 0.5)) * 80000.0;
  EXPECT_NEAR(half_height, CStar::HalfHeight, 1e-6);
  EXPECT_NEAR(half_height * 16.0 / 9.0, CStar::HalfWidth, 1e-6);
  EXPECT_NEAR(std::hypot(CStar::HalfWidth, CStar::HalfHeight), CStar::HalfDiagonal, 1e-6);
}

// The draws in the documented order: size, red, green, blue, x, y.
TEST_F(Stars, ConstructorDrawOrder)
{
  CStar::Prepare();
  Seed_Random(4711);
  const double size = Random_Range(0.5, 1.6);
  // Each channel is drawn in its own statement, since C++ does not fix the order in which function
  // arguments are evaluated.
  const double red = Random_Range(0.6, 1.0);
  const double green = Random_Range(0.6, 1.0);
  const double blue = Random_Range(0.6, 1.0);
  CVector3 color(red, green, blue);
  const double x = Random_Range(-CStar::HalfWidth, CStar::HalfWidth);
  const double y = Random_Range(-CStar::HalfHeight, CStar::HalfHeight);
  const int next = Random_Draw();

  Seed_Random(4711);
  CStar* star = new CStar();
  // The draw after the constructor must equal the one after the six draws above, so the
  // constructor takes exactly six.
  EXPECT_EQ(next, Random_Draw());
  color.Normalize();
  EXPECT_NEAR(color.x * size * 0.5, star->Color.x, 1e-12);
  EXPECT_NEAR(color.y * size * 0.5, star->Color.y, 1e-12);
  EXPECT_NEAR(color.z * size * 0.5, star->Color.z, 1e-12);
  // The drawn size does two jobs: it scales the brightness, and from 1.5 up it makes the dot 2
  // wide.
  EXPECT_EQ(size >= 1.5 ? 2.0 : 1.0, star->PointSize);
  EXPECT_EQ(x, star->Position.x);
  EXPECT_EQ(y, star->Position.y);
  EXPECT_EQ(-80000.0, star->Position.z);
  EXPECT_EQ(1.0, star->Alpha);
  EXPECT_EQ(1, CStar::Get_Count());
}

TEST_F(Stars, EveryStarIsDimNearWhiteAndInsideTheView)
{
  CStar::Prepare();
  Seed_Random(99);
  int large = 0;
  for (int i = 0; i < 3000; i++) {
    CStar* star = new CStar();
    ASSERT_FALSE(star->Is_Dead());
    ASSERT_LE(std::fabs(star->Position.x), CStar::HalfWidth);
    ASSERT_LE(std::fabs(star->Position.y), CStar::HalfHeight);
    ASSERT_TRUE(star->PointSize == 1.0 || star->PointSize == 2.0);
    for (double c : {star->Color.x, star->Color.y, star->Color.z}) {
      // A unit colour's channel is at least 0.6 / sqrt(0.36 + 1 + 1) = 0.39 and at most 1 / sqrt(1
      // + 0.36 + 0.36) = 0.76. Times half the size, 0.25 to 0.8, that is about 0.098 to 0.61.
      ASSERT_GT(c, 0.09);
      ASSERT_LT(c, 0.62);
    }
    large += star->PointSize == 2.0;
  }
  // About one star in eleven is large.
  EXPECT_GT(large, 3000 / 11 - 80);
  EXPECT_LT(large, 3000 / 11 + 80);
  CSmartObjectMgr::Update_All();
  EXPECT_EQ(3000, CStar::Get_Count());
}

TEST_F(Stars, NoStarsStillTakesOneDraw)
{
  FactorNumStars.Set_Value(0.0f);
  Seed_Random(5);
  Random_Draw();
  const int second = Random_Draw();
  Seed_Random(5);
  CStar::Create_All();
  EXPECT_EQ(0, CStar::Get_Count());
  // Create_All takes one draw even when the target is 0, so the sequence goes on with its second
  // value.
  EXPECT_EQ(second, Random_Draw());
}

// Small and large stars, drawn through the manager's pass, each at its place.
TEST_F(Stars, PassDrawsEveryStarOnce)
{
  // 320 x 180 has the same 16:9 shape as the fixture's camera, so the ratio needs no change.
  CTestGlContext gl(320, 180);
  Camera3D.Apply();
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  CStar::Prepare();
  // Pixel centres (column, row from the top) in view coordinates at the star depth.
  const int pixels[3][2] = {{80, 45}, {240, 45}, {160, 135}};
  double places[3][2];
  for (int i = 0; i < 3; i++) {
    // Column 80 gives 80.5 / 160 - 1 = -0.497 of the half width. Rows count downwards, hence the
    // reversed sign for y.
    places[i][0] = (pixels[i][0] + 0.5) / 160.0 - 1.0;
    places[i][1] = 1.0 - (pixels[i][1] + 0.5) / 90.0;
  }
  const double sizes[3] = {1.0, 2.0, 1.0};
  for (int i = 0; i < 3; i++) {
    CStar* star = new CStar();
    star->PointSize = sizes[i];
    star->Color.Set(0.25, 0.25, 0.25);
    star->Position.Set(places[i][0] * CStar::HalfWidth, places[i][1] * CStar::HalfHeight, -80000.0);
  }
  CSmartObjectMgr::Draw_3D_All();
  unsigned char rgb[3];
  // Additive: a pixel drawn twice would read 128.
  gl.Read_Pixel(80, 45, rgb);
  EXPECT_NEAR(64, rgb[0], 1);
  gl.Read_Pixel(160, 135, rgb);
  EXPECT_NEAR(64, rgb[0], 1);
  // The large star is a smoothed dot wider than one pixel.
  EXPECT_TRUE(gl.Is_Lit(240, 45));
  EXPECT_TRUE(gl.Is_Lit(241, 45) || gl.Is_Lit(239, 45));
  EXPECT_FALSE(gl.Is_Lit(160, 90));
  // With no clear in between, a second pass adds another 64 to each small star's pixel.
  CSmartObjectMgr::Draw_3D_All();
  gl.Read_Pixel(80, 45, rgb);
  EXPECT_NEAR(128, rgb[0], 1);
}

TEST_F(Stars, CountIsBetweenAThirdAndTheTarget)
{
  CStar::Prepare();
  FactorNumStars.Set_Value(0.03f);
  for (unsigned int seed = 1; seed <= 20; seed++) {
    Seed_Random(seed);
    CStar::Create_All();
    // 0.03 x 20000 = 600, and a third of it is 200.
    EXPECT_EQ(600, CStar::TargetCount);
    EXPECT_GE(CStar::Get_Count(), 200);
    EXPECT_LE(CStar::Get_Count(), 600);
    // Without this the next seed's stars would be added to these and the count would pass 600.
    CSmartObjectMgr::Delete_All();
  }
}

// The star plane fills the picture: stars at the extents land in the corner pixels.
TEST_F(Stars, ExtentsReachTheCorners)
{
  const int sizes[][2] = {{320, 180}, {256, 192}, {200, 200}};
  for (const auto& size : sizes) {
    const int width = size[0];
    const int height = size[1];
    CTestGlContext gl(width, height);
    Camera3D.Set_Aspect_Ratio(static_cast<double>(width) / height);
    Camera3D.Apply();
    glDisable(GL_DEPTH_TEST);
    // The extents are static and still hold the previous shape, so they are worked out again after
    // the ratio changes.
    CStar::Prepare();
    // Leaves the star a tenth of a pixel inside the edge: at width 320, f is 0.999375 and the star
    // lands at 319.9, in column 319.
    const double f = 1.0 - 0.2 / width;
    const double g = 1.0 - 0.2 / height;
    const double corners[4][2] = {{-f, g}, {f, g}, {-f, -g}, {f, -g}};
    for (const auto& c : corners) {
      CStar* star = new CStar();
      star->PointSize = 1.0;
      star->Position.Set(c[0] * CStar::HalfWidth, c[1] * CStar::HalfHeight, -80000.0);
      star->Color.Set(1.0, 1.0, 1.0);
    }
    CSmartObjectMgr::Draw_3D_All();
    EXPECT_TRUE(gl.Is_Lit(0, 0)) << width << "x" << height;
    EXPECT_TRUE(gl.Is_Lit(width - 1, 0)) << width << "x" << height;
    EXPECT_TRUE(gl.Is_Lit(0, height - 1)) << width << "x" << height;
    EXPECT_TRUE(gl.Is_Lit(width - 1, height - 1)) << width << "x" << height;
    EXPECT_FALSE(gl.Is_Lit(width / 2, height / 2));
    CSmartObjectMgr::Delete_All();
  }
}

}  // namespace
