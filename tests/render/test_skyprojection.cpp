// Which sizes each projection takes, and the names of a cube's face files.
#include <gtest/gtest.h>

#include <string>

#include "skyprojection.h"

namespace {

// Fills in a request with the telescope look's property switched on. The remaining flags keep the
// struct's own initial values, and each test sets the ones it is about.
SProjectionRequest Request(EProjection projection, int width, int height)
{
  SProjectionRequest request;
  request.Projection = projection;
  request.Width = width;
  request.Height = height;
  request.DirectionalLook = true;
  return request;
}

TEST(SkyProjection, SizesEachProjectionTakes)
{
  struct SCase {
    SProjectionRequest Request;
    const char* Why;  // "" when it is drawn
  };
  // Most of these variants differ from an accepted request by one flag, so a refusal can be traced
  // to a single rule.
  SProjectionRequest one_side = Request(PROJECTION_CUBE, 512, 512);
  one_side.OneSide = true;
  SProjectionRequest one_side_view = Request(PROJECTION_VIEW, 512, 512);
  one_side_view.OneSide = true;
  SProjectionRequest hdr_classic = Request(PROJECTION_VIEW, 640, 360);
  hdr_classic.Hdr = true;
  hdr_classic.DirectionalLook = false;
  SProjectionRequest one_sky = Request(PROJECTION_VIEW, 3000, 1920);
  one_sky.OneSky = true;
  one_sky.HasLayout = true;
  SProjectionRequest fov_panorama = Request(PROJECTION_EQUIRECT, 64, 32);
  fov_panorama.HasFov = true;
  SProjectionRequest classic_cube = Request(PROJECTION_CUBE, 64, 64);
  classic_cube.DirectionalLook = false;
  // Sizes sit on both sides of each limit: a 4096 face is accepted and 4097 refused. The refused
  // 32768x16384 keeps the two-to-one shape, so it breaks the size rule alone, while 4096x2049
  // breaks the shape, as 2 * 2049 is 4098.
  const SCase cases[] = {
      {Request(PROJECTION_VIEW, 1920, 1080), ""},
      {Request(PROJECTION_CUBE, 4096, 4096), ""},
      {one_side, ""},
      {Request(PROJECTION_CUBE, 1, 1), ""},
      {Request(PROJECTION_EQUIRECT, 16384, 8192), ""},
      {Request(PROJECTION_EQUIRECT, 2, 1), ""},
      {one_sky, ""},
      {Request(PROJECTION_CUBE, 4097, 4097),
       "--projection cube: a face of 4097 is larger than the largest, 4096"},
      {Request(PROJECTION_CUBE, 512, 511),
       "--projection cube has square faces: --size N, not 512x511"},
      {Request(PROJECTION_EQUIRECT, 4096, 2049),
       "--projection equirect is twice as wide as high (e.g. 4096x2048), not 4096x2049"},
      {Request(PROJECTION_EQUIRECT, 32768, 16384),
       "--projection equirect: 32768x16384 is larger than the largest, 16384x8192"},
      {one_side_view, "--size N (one side) is for --projection cube; give WIDTHxHEIGHT"},
      {hdr_classic,
       "--out .hdr needs the telescope look (--style telescope), whose sky is a function of "
       "direction; the other looks have no light beyond their bytes"},
      {fov_panorama, "--fov sets the view's field; a cube or a panorama sees every direction"},
      {classic_cube,
       "--projection cube needs the telescope look (--style telescope), whose sky is a function of "
       "direction"},
  };
  for (const SCase& c : cases) {
    std::string why;
    const bool drawn = Check_Projection_Request(c.Request, &why);
    // An empty expected text stands for acceptance, so this compares the two outcomes before any
    // wording is looked at.
    EXPECT_EQ(drawn, c.Why[0] == '\0') << c.Request.Width << "x" << c.Request.Height << ": " << why;
    if (!drawn) {
      // Refusals are compared word for word, so changing a message in the code means changing it
      // here too.
      EXPECT_EQ(why, c.Why);
    }
  }
}

TEST(SkyProjection, NamesAndFaceFiles)
{
  // The face's suffix goes before the extension, which starts at the last dot of the file's own
  // name. The dot in "a/b.c/sky" belongs to a folder and the one in ".hidden" comes first, so
  // neither starts an extension and the suffix goes at the end.
  const struct {
    const char* Out;
    ECubeFace Face;
    const char* Name;
  } cases[] = {
      {"sky.png", CUBE_POSITIVE_X, "sky-px.png"},
      {"sky.png", CUBE_NEGATIVE_Z, "sky-nz.png"},
      {"a/b.c/sky", CUBE_POSITIVE_Y, "a/b.c/sky-py"},
      {"dir\\sky.BMP", CUBE_NEGATIVE_Y, "dir\\sky-ny.BMP"},
      {".hidden", CUBE_POSITIVE_Z, ".hidden-pz"},
      {"sky.x.hdr", CUBE_NEGATIVE_X, "sky.x-nx.hdr"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Face_File_Name(c.Out, c.Face), c.Name);
  }
  EProjection projection;
  // Letter case is ignored when parsing, while Projection_Name gives back lower case. The check is
  // fatal because the variable has no value until parsing succeeds.
  ASSERT_TRUE(Parse_Projection("EquiRect", &projection));
  EXPECT_EQ(projection, PROJECTION_EQUIRECT);
  EXPECT_STREQ(Projection_Name(projection), "equirect");
  // The whole word must match: a known name with a letter added is refused, and so is an empty
  // one.
  EXPECT_FALSE(Parse_Projection("cubes", &projection));
  EXPECT_FALSE(Parse_Projection("", &projection));
}

}  // namespace
