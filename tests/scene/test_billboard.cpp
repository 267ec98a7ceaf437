/*
 * Checks a billboard's life in the object list, its corner geometry, its refused settings and what
 * it draws in a 1024 x 768 context. A billboard joins the list on construction, and the list
 * deletes it, in an update pass once it is dead or through Delete_All. The drawing tests share a
 * fixture with camera, alpha test and texture; they call Render or the list's 3D pass, then look
 * at pixels or GL state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "billboard3d.h"
#include "camera3d.h"
#include "glinclude.h"
#include "qlmath.h"
#include "smartobjectmgr.h"
#include "testglcontext.h"

namespace {

TEST(Billboard, ConstructedValuesAndCount)
{
  CBillboard3D* b = new CBillboard3D();
  EXPECT_EQ(1, CBillboard::Get_Count());
  EXPECT_EQ(-1, b->Get_Texture_Id());
  EXPECT_EQ(0.0, b->Get_Size());
  EXPECT_FALSE(b->Is_Dead());
  const CVector4& c = b->Get_Color();
  EXPECT_EQ(1.0, c.x);
  EXPECT_EQ(1.0, c.w);
  // The update pass deletes the dead billboard, so b must not be used after it.
  b->Set_Dead();
  CSmartObjectMgr::Update_All();
  EXPECT_EQ(0, CBillboard::Get_Count());
  EXPECT_EQ(nullptr, CSmartObjectMgr::Get_Head());
}

// Corners for the camera at the origin looking down -z: right (1, 0, 0), up (0, 1, 0).
TEST(Billboard, CornersInDrawingOrder)
{
  CVector3 corners[4];
  CBillboard3D::Compute_Corners(CVector3(0, 0, -1000), 10.0, CVector3(1, 0, 0), CVector3(0, 1, 0),
                                corners);
  const double expected[4][2] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(expected[i][0], corners[i].x) << i;
    EXPECT_EQ(expected[i][1], corners[i].y) << i;
    EXPECT_EQ(-1000.0, corners[i].z) << i;
  }
}

#ifndef _WIN32
TEST(BillboardDeath, ZeroSizeIsRefused)
{
  // The statement runs in a child process, since the failed assertion ends it with exit code 1;
  // the text is matched against its stderr.
  EXPECT_EXIT(
      {
        CBillboard3D b;
        b.Set_Size(0);
      },
      ::testing::ExitedWithCode(1), "Assert: size > 0");
}

TEST(BillboardDeath, NegativeTextureIsRefused)
{
  EXPECT_EXIT(
      {
        CBillboard3D b;
        b.Set_Texture_Id(-1);
      },
      ::testing::ExitedWithCode(1), "Assert: id >= 0");
}
#endif

// A billboard half as high as the view at depth 1000, with a 2 x 2 alpha
// texture whose only opaque texel is texture coordinate (0, 0).
class BillboardGl : public ::testing::Test {
protected:
  // Gl is declared before the other members, so the context exists before the GL calls here and
  // outlives the Delete_All in the destructor.
  BillboardGl() : Gl(1024, 768)
  {
    Camera.Set_Default_Fov();
    Camera.Set_Aspect_Ratio(1024.0 / 768.0);
    Camera.Look_Forward();
    Camera.Apply();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.0f);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const unsigned char texels[4] = {255, 0, 0, 0};
    // Rows are 2 bytes long; the default alignment of 4 would look for the second row at offset 4,
    // past the end of the array.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, 2, 2, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels);
    Board = new CBillboard3D();
    Board->Position.Set(0.0, 0.0, -1000.0);
    // At 4:3 FovY is 134.25 and tan(67.125 degrees) about 2.370, so the size, half an edge, is
    // about 1185.
    Board->Set_Size(0.5 * std::tan(Degrees_To_Radians(Camera.FovY * 0.5)) * 1000.0);
    Board->Set_Texture_Id(static_cast<int>(name));
  }
  ~BillboardGl() override { CSmartObjectMgr::Delete_All(); }

  CTestGlContext Gl;
  CCamera3D Camera;
  CBillboard3D* Board;
};

TEST_F(BillboardGl, TextureOriginIsTheLowerLeftCorner)
{
  Board->Set_Color(CVector4(1.0, 0.5, 0.25, 1.0));
  Board->Render();
  // The quad spans rows 192..576 and columns 320..704 (from the top left).
  unsigned char rgb[3];
  // The opaque texel covers the lower left quarter, columns 320..512 and rows 384..576. The dark
  // probes are the three other quarters, then a point left of the quad and one below it.
  Gl.Read_Pixel(400, 480, rgb);
  EXPECT_EQ(255, rgb[0]);
  EXPECT_NEAR(128, rgb[1], 1);
  EXPECT_NEAR(64, rgb[2], 1);
  EXPECT_FALSE(Gl.Is_Lit(600, 480));
  EXPECT_FALSE(Gl.Is_Lit(400, 300));
  EXPECT_FALSE(Gl.Is_Lit(600, 300));
  EXPECT_FALSE(Gl.Is_Lit(300, 480));
  EXPECT_FALSE(Gl.Is_Lit(400, 600));
  EXPECT_TRUE(Gl.Is_Lit(325, 571));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(BillboardGl, AlphaZeroDrawsNothingAndATinyAlphaDraws)
{
  Board->Set_Color(CVector4(1.0, 1.0, 1.0, 0.0));
  Board->Render();
  EXPECT_FALSE(Gl.Is_Lit(400, 480));
  // The smallest alpha an 8-bit colour path keeps (Mesa rounds 0.001 to 0).
  Board->Set_Color(CVector4(1.0, 1.0, 1.0, 0.005));
  // 0.005 x 255 is about 1.3, kept as 1, which passes the test for greater than 0.
  Board->Render();
  EXPECT_TRUE(Gl.Is_Lit(400, 480));
}

TEST_F(BillboardGl, DepthTestStateIsKept)
{
  glEnable(GL_DEPTH_TEST);
  Board->Render();
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  glDisable(GL_DEPTH_TEST);
  Board->Render();
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(BillboardGl, OnlyTheOwnerDraws)
{
  CSmartObjectMgr::Draw_3D_All();
  EXPECT_FALSE(Gl.Is_Lit(400, 480));
}

}  // namespace
