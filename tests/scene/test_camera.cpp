/*
 * Checks how the 3D camera derives its vertical field of view from the picture's shape, and where
 * both cameras put points on a 1024 x 768 picture. Tests that set a ratio call Set_Default_Fov
 * first, because FovX is 0 after construction. The drawing tests apply a camera, draw single white
 * points and read the pixels back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera2d.h"
#include "camera3d.h"
#include "glinclude.h"
#include "qlmath.h"
#include "testglcontext.h"

namespace {

struct SFovCase {
  int Width;
  int Height;
  double FovY;
};

class CameraFov : public ::testing::TestWithParam<SFovCase> {};

TEST_P(CameraFov, VerticalFieldIsTheHorizontalDividedByTheRatio)
{
  const SFovCase& c = GetParam();
  CCamera3D camera;
  camera.Set_Default_Fov();
  // FovY is FovX / ratio here: 179 / (1024 / 768) = 134.25. A square picture gets the full 179,
  // just under the half turn that a perspective view cannot reach.
  camera.Set_Aspect_Ratio(static_cast<double>(c.Width) / c.Height);
  EXPECT_DOUBLE_EQ(179.0, camera.FovX);
  EXPECT_NEAR(c.FovY, camera.FovY, 1e-9);
  EXPECT_DOUBLE_EQ(static_cast<double>(c.Width) / c.Height, camera.AspectRatio);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraFov,
                         ::testing::Values(SFovCase{1024, 768, 134.25}, SFovCase{1280, 1024, 143.2},
                                           SFovCase{1680, 1050, 111.875},
                                           SFovCase{1920, 1080, 100.6875},
                                           SFovCase{1000, 1000, 179.0}));

TEST(Camera3D, ConstructedValuesAndLookForward)
{
  CCamera3D camera;
  EXPECT_EQ(0.0, camera.FovX);
  EXPECT_EQ(0.0, camera.FovY);
  EXPECT_EQ(0.0, camera.AspectRatio);
  EXPECT_EQ(1.0, camera.ClipDistanceNear);
  EXPECT_EQ(320000.0, camera.ClipDistanceFar);
  EXPECT_EQ(1.0, camera.Up.y);
  camera.Look_Forward();
  EXPECT_EQ(0.0, camera.Target.x);
  EXPECT_EQ(0.0, camera.Target.y);
  EXPECT_EQ(-1000.0, camera.Target.z);
}

// Portrait targets get the view of their transposed landscape shape: the long
// side of a 1080 x 1920 picture spans what the long side of 1920 x 1080 spans.
TEST(Camera3D, PortraitTargetStaysBelowAHalfTurn)
{
  CCamera3D landscape;
  landscape.Set_Default_Fov();
  landscape.Set_Aspect_Ratio(1920.0 / 1080.0);
  // Half the picture's width at depth 1: 16/9 x tan(50.34 degrees), about 2.145.
  const double landscape_half_width =
      landscape.AspectRatio * std::tan(Degrees_To_Radians(landscape.FovY * 0.5));

  // Plain division fails for these ratios, even close to 1: 179 / 0.994 is about 180.08, more than
  // a half turn.
  for (double ratio : {1080.0 / 1920.0, 0.99, 0.994, 768.0 / 1366.0, 0.1}) {
    CCamera3D portrait;
    portrait.Set_Default_Fov();
    portrait.Set_Aspect_Ratio(ratio);
    EXPECT_GT(portrait.FovY, 0.0) << ratio;
    EXPECT_LT(portrait.FovY, 180.0) << ratio;
  }
  CCamera3D portrait;
  portrait.Set_Default_Fov();
  portrait.Set_Aspect_Ratio(1080.0 / 1920.0);
  // The long side is now the vertical one, so tan(FovY / 2) itself must be about 2.145, which
  // makes FovY about 130 degrees.
  EXPECT_NEAR(landscape_half_width, std::tan(Degrees_To_Radians(portrait.FovY * 0.5)), 1e-9);
}

#ifndef _WIN32
TEST(Camera3DDeath, ZeroRatioIsRefused)
{
  CCamera3D camera;
  camera.Set_Default_Fov();
  EXPECT_EXIT(camera.Set_Aspect_Ratio(0), ::testing::ExitedWithCode(1), "Assert: ratio > 0");
}

TEST(Camera3DDeath, ApplyBeforeTheFieldOfViewIsRefused)
{
  CCamera3D camera;
  EXPECT_EXIT(camera.Apply(), ::testing::ExitedWithCode(1), "Assert: AspectRatio > 0");
}
#endif

void Draw_Point(double x, double y, double z)
{
  glPointSize(1.0f);
  glColor4d(1.0, 1.0, 1.0, 1.0);
  glBegin(GL_POINTS);
  glVertex3d(x, y, z);
  glEnd();
}

bool Any_Lit(const CTestGlContext& gl)
{
  // Rows of 4-byte pixels fit the default pack alignment of 4, so the buffer needs no padding.
  // Alpha is ignored, as a cleared picture may have it set.
  glFinish();
  std::vector<unsigned char> pixels(static_cast<size_t>(gl.Width) * gl.Height * 4);
  glReadPixels(0, 0, gl.Width, gl.Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (size_t i = 0; i < pixels.size(); i += 4) {
    if (pixels[i] != 0 || pixels[i + 1] != 0 || pixels[i + 2] != 0) {
      return true;
    }
  }
  return false;
}

class CameraGl : public ::testing::Test {
protected:
  // Apply is left to the tests, because one of them uses the screen camera instead.
  CameraGl() : Gl(1024, 768)
  {
    Camera.Set_Default_Fov();
    Camera.Set_Aspect_Ratio(1024.0 / 768.0);
    Camera.Look_Forward();
  }
  CTestGlContext Gl;
  CCamera3D Camera;
};

TEST_F(CameraGl, PointOnTheAxisIsDrawnAtTheCentre)
{
  Camera.Apply();
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  glDisable(GL_DEPTH_TEST);
  Draw_Point(0.0, 0.0, -1000.0);
  // The axis meets the picture at (512, 384), the corner shared by four pixels, so rounding
  // decides which of them is lit.
  const bool centre =
      Gl.Is_Lit(511, 383) || Gl.Is_Lit(512, 383) || Gl.Is_Lit(511, 384) || Gl.Is_Lit(512, 384);
  EXPECT_TRUE(centre);
  EXPECT_FALSE(Gl.Is_Lit(500, 384));
}

TEST_F(CameraGl, PointsOutsideTheClipDistancesAreNotDrawn)
{
  Camera.Apply();
  glDisable(GL_DEPTH_TEST);
  // The clip distances are 1 and 320000: 0.5 is too near and 400000 too far. The later point at
  // 300000 proves that drawing works, without which a dark picture would mean nothing.
  Draw_Point(0.0, 0.0, -0.5);
  Draw_Point(0.0, 0.0, -400000.0);
  EXPECT_FALSE(Any_Lit(Gl));
  Draw_Point(0.0, 0.0, -300000.0);
  EXPECT_TRUE(Any_Lit(Gl));
}

TEST_F(CameraGl, ScreenCameraMapsTheUnitSquareTopLeftToBottomRight)
{
  glEnable(GL_DEPTH_TEST);
  Camera2D.Apply();
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  // Half a pixel in from both edges is the centre of pixel (0, 0). The opposite corner follows,
  // and the two remaining corners must stay dark, which rules out a mirrored axis.
  Draw_Point(0.5 / 1024, 0.5 / 768, 0.0);
  EXPECT_TRUE(Gl.Is_Lit(0, 0));
  EXPECT_FALSE(Gl.Is_Lit(1023, 767));
  Draw_Point(1.0 - 0.5 / 1024, 1.0 - 0.5 / 768, 0.0);
  EXPECT_TRUE(Gl.Is_Lit(1023, 767));
  EXPECT_FALSE(Gl.Is_Lit(0, 767));
  EXPECT_FALSE(Gl.Is_Lit(1023, 0));
}

}  // namespace
