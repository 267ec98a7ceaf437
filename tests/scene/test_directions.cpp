// The cube-map face convention and the panorama's mapping, against exact numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "cubeface.h"
#include "equirect.h"

namespace {

const double PI = 3.14159265358979323846;

struct SFaceCase {
  CVector3 Direction;
  ECubeFace Face;
  double S;
  double T;
};

// One direction a face: sc and tc as the OpenGL cube-map table names them.
const SFaceCase FACE_CASES[] = {
    {CVector3(2.0, 0.5, -1.0), CUBE_POSITIVE_X, 0.75, 0.375},   // sc = -rz, tc = -ry
    {CVector3(-2.0, 0.5, -1.0), CUBE_NEGATIVE_X, 0.25, 0.375},  // sc = +rz, tc = -ry
    {CVector3(0.5, 2.0, -1.0), CUBE_POSITIVE_Y, 0.625, 0.25},   // sc = +rx, tc = +rz
    {CVector3(0.5, -2.0, -1.0), CUBE_NEGATIVE_Y, 0.625, 0.75},  // sc = +rx, tc = -rz
    {CVector3(0.5, -1.0, 2.0), CUBE_POSITIVE_Z, 0.625, 0.75},   // sc = +rx, tc = -ry
    {CVector3(0.5, -1.0, -2.0), CUBE_NEGATIVE_Z, 0.375, 0.75},  // sc = -rx, tc = -ry
    {CVector3(0.0, 0.0, -1.0), CUBE_NEGATIVE_Z, 0.5, 0.5},
    {CVector3(-3.0, 3.0, 0.0), CUBE_NEGATIVE_X, 0.5, 0.0},  // a tie: X first
    {CVector3(0.0, -1.0, 1.0), CUBE_NEGATIVE_Y, 0.5, 0.0},  // Y before Z
    {CVector3(1.0, 1.0, 1.0), CUBE_POSITIVE_X, 0.0, 0.0},   // the corner
};

TEST(CubeFace, DirectionsFallOnTheFaceAndPlaceOfTheConvention)
{
  for (const SFaceCase& c : FACE_CASES) {
    double s = -1.0;
    double t = -1.0;
    EXPECT_EQ(Cube_Face_Of(c.Direction, &s, &t), c.Face)
        << c.Direction.x << " " << c.Direction.y << " " << c.Direction.z;
    EXPECT_EQ(s, c.S) << "face " << c.Face;
    EXPECT_EQ(t, c.T) << "face " << c.Face;
  }
}

TEST(CubeFace, FaceDirectionsGoBackToTheirPlace)
{
  for (int f = 0; f < CUBE_FACE_COUNT; f++) {
    const ECubeFace face = static_cast<ECubeFace>(f);
    for (int i = 1; i < 16; i++) {
      for (int j = 1; j < 16; j++) {
        const CVector3 direction = Cube_Face_Direction(face, i / 16.0, j / 16.0);
        double s;
        double t;
        ASSERT_EQ(Cube_Face_Of(direction * 3.5, &s, &t), face);
        EXPECT_DOUBLE_EQ(s, i / 16.0);
        EXPECT_DOUBLE_EQ(t, j / 16.0);
      }
    }
  }
}

TEST(CubeFace, CentresAndSuffixes)
{
  const CVector3 axes[CUBE_FACE_COUNT] = {CVector3(1, 0, 0), CVector3(-1, 0, 0),
                                          CVector3(0, 1, 0), CVector3(0, -1, 0),
                                          CVector3(0, 0, 1), CVector3(0, 0, -1)};
  const char* const names[CUBE_FACE_COUNT] = {"px", "nx", "py", "ny", "pz", "nz"};
  for (int f = 0; f < CUBE_FACE_COUNT; f++) {
    const CVector3 centre = Cube_Face_Direction(static_cast<ECubeFace>(f), 0.5, 0.5);
    EXPECT_EQ(centre.x, axes[f].x);
    EXPECT_EQ(centre.y, axes[f].y);
    EXPECT_EQ(centre.z, axes[f].z);
    EXPECT_STREQ(Cube_Face_Suffix(static_cast<ECubeFace>(f)), names[f]);
  }
  // Pixel (0, 0) of the -Z face is its top right seen from the centre: +X, +Y.
  const CVector3 corner = Cube_Pixel_Direction(CUBE_NEGATIVE_Z, 0, 0, 4);
  EXPECT_EQ(corner.x, 0.75);
  EXPECT_EQ(corner.y, 0.75);
  EXPECT_EQ(corner.z, -1.0);
}

// The last pixel of a face and the first of its neighbour across each edge lie
// one pixel apart on the sphere: the faces meet without a gap or a fold.
TEST(CubeFace, EveryEdgeMeetsItsNeighbour)
{
  const int n = 64;
  const double pixel_angle = 2.0 * std::atan(1.0 / n);
  int edges = 0;
  for (int f = 0; f < CUBE_FACE_COUNT; f++) {
    const ECubeFace face = static_cast<ECubeFace>(f);
    for (int k = 0; k < n; k++) {
      // The four edges' pixels, and a step outwards across each.
      const int cells[4][2] = {{k, 0}, {k, n - 1}, {0, k}, {n - 1, k}};
      const int steps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
      for (int e = 0; e < 4; e++) {
        const double s = (cells[e][0] + 0.5 + steps[e][0] * 0.75) / n;
        const double t = (cells[e][1] + 0.5 + steps[e][1] * 0.75) / n;
        double ns;
        double nt;
        const ECubeFace other = Cube_Face_Of(Cube_Face_Direction(face, s, t), &ns, &nt);
        ASSERT_NE(other, face);
        const int column = static_cast<int>(ns * n);
        const int row = static_cast<int>(nt * n);
        ASSERT_TRUE(column == 0 || column == n - 1 || row == 0 || row == n - 1);
        CVector3 a = Cube_Pixel_Direction(face, cells[e][0], cells[e][1], n);
        CVector3 b = Cube_Pixel_Direction(other, column, row, n);
        a.Normalize();
        b.Normalize();
        const double angle = std::acos(std::fmin(1.0, a.x * b.x + a.y * b.y + a.z * b.z));
        EXPECT_LT(angle, 1.5 * pixel_angle) << "face " << f << " edge " << e << " at " << k;
        edges++;
      }
    }
  }
  EXPECT_EQ(edges, 6 * 4 * n);
}

struct SPanoramaCase {
  int Column;
  int Row;
  double Longitude;  // degrees
  double Latitude;
};

TEST(Equirect, PixelCentresAndTheirDirections)
{
  // 8 x 4: columns 45 degrees wide from -180, rows 45 degrees high from +90.
  const SPanoramaCase cases[] = {
      {0, 0, -157.5, 67.5}, {3, 1, -22.5, 22.5},  {4, 1, 22.5, 22.5},
      {7, 3, 157.5, -67.5}, {6, 2, 112.5, -22.5},
  };
  for (const SPanoramaCase& c : cases) {
    const double lon = c.Longitude * PI / 180.0;
    const double lat = c.Latitude * PI / 180.0;
    const CVector3 d = Equirect_Pixel_Direction(c.Column, c.Row, 8, 4);
    EXPECT_NEAR(d.x, std::cos(lat) * std::sin(lon), 1e-15);
    EXPECT_NEAR(d.y, std::sin(lat), 1e-15);
    EXPECT_NEAR(d.z, -std::cos(lat) * std::cos(lon), 1e-15);
    double x;
    double y;
    Equirect_Position(d, 8, 4, &x, &y);
    EXPECT_NEAR(x, c.Column + 0.5, 1e-12);
    EXPECT_NEAR(y, c.Row + 0.5, 1e-12);
  }
}

TEST(Equirect, AxesSitWhereTheConventionPutsThem)
{
  struct SAxis {
    CVector3 Direction;
    double X;
    double Y;
  };
  // In a 360 x 180 panorama one pixel is one degree.
  const SAxis axes[] = {
      {CVector3(0, 0, -1), 180.0, 90.0},  // the wallpaper's view: the centre
      {CVector3(1, 0, 0), 270.0, 90.0},   // +X to the right
      {CVector3(-1, 0, 0), 90.0, 90.0},
      {CVector3(0, 0, 1), 360.0, 90.0},  // behind: the wrap (+180)
      {CVector3(0, 1, 0), 180.0, 0.0},   // up: the top row
      {CVector3(0, -1, 0), 180.0, 180.0},
      {CVector3(-1e-9, 0, 1), 0.0, 90.0},  // just past the wrap: the left edge
  };
  for (const SAxis& a : axes) {
    double x;
    double y;
    Equirect_Position(a.Direction, 360, 180, &x, &y);
    EXPECT_NEAR(x, a.X, 1e-6) << a.Direction.x << " " << a.Direction.y << " " << a.Direction.z;
    EXPECT_NEAR(y, a.Y, 1e-9);
  }
  const CVector3 ahead = Equirect_Direction(0.0, 0.0);
  EXPECT_EQ(ahead.x, 0.0);
  EXPECT_EQ(ahead.y, 0.0);
  EXPECT_EQ(ahead.z, -1.0);
}

// Directions of every pixel are unit vectors, and each pixel maps back to itself.
TEST(Equirect, EveryPixelOfAPanoramaGoesBackToItself)
{
  const int width = 64;
  const int height = 32;
  for (int row = 0; row < height; row++) {
    for (int column = 0; column < width; column++) {
      const CVector3 d = Equirect_Pixel_Direction(column, row, width, height);
      ASSERT_NEAR(d.x * d.x + d.y * d.y + d.z * d.z, 1.0, 1e-14);
      double x;
      double y;
      Equirect_Position(d, width, height, &x, &y);
      ASSERT_NEAR(x, column + 0.5, 1e-9);
      ASSERT_NEAR(y, row + 0.5, 1e-9);
    }
  }
}

}  // namespace
