// One telescope sky seen through every projection: the six cube faces of
// three seeds continue across every edge, the panorama and the cube see the
// same sky at random directions, the panorama's wrap continues, and the view
// with a 90-degree field is the -Z face mirrored left to right (the OpenGL
// convention addresses a face as seen from outside the cube).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "cubeface.h"
#include "equirect.h"
#include "skypicture.h"
#include "tiledlight.h"

namespace {

struct SImage {
  int Width = 0;
  int Height = 0;
  std::vector<float> Light;  // rows top first, red, green, blue

  float Luminance(int x, int y) const
  {
    const float* p = &Light[(static_cast<size_t>(y) * Width + x) * 3];
    return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
  }
  // Bilinear between pixel centres, clamped at the edges.
  float Sample(double x, double y) const
  {
    const double fx = std::min(std::max(x - 0.5, 0.0), Width - 1.0);
    const double fy = std::min(std::max(y - 0.5, 0.0), Height - 1.0);
    const int x0 = std::min(static_cast<int>(fx), Width - 2);
    const int y0 = std::min(static_cast<int>(fy), Height - 2);
    const float u = static_cast<float>(fx - x0);
    const float v = static_cast<float>(fy - y0);
    return (1 - u) * (1 - v) * Luminance(x0, y0) + u * (1 - v) * Luminance(x0 + 1, y0) +
           (1 - u) * v * Luminance(x0, y0 + 1) + u * v * Luminance(x0 + 1, y0 + 1);
  }
};

STelescopeRequest Request(unsigned int seed)
{
  STelescopeRequest request;
  request.Seed = seed;
  request.Settings.Nebulae = 1.0f;  // gas in most directions, so the seams have something to show
  request.Settings.Hour = 13;
  return request;
}

// Gas, dust and galaxies alone: smooth from pixel to pixel, so a seam shows
// against the steps inside a face, where the stars' light would hide it.
STelescopeRequest Gas_Request(unsigned int seed)
{
  STelescopeRequest request = Request(seed);
  request.Settings.Stars = 0.0f;
  request.Settings.Suns = 0.0f;
  return request;
}

SImage Render(const STelescopeSky& sky, int width, int height, const TILE_CAMERA& cameras,
              int tile = LIGHT_TILE)
{
  SImage image;
  image.Width = width;
  image.Height = height;
  CTiledLight light(sky, width, height, cameras, tile);
  for (int y = 0; y < height; y++) {
    const float* row = light.Row(y);
    image.Light.insert(image.Light.end(), row, row + static_cast<size_t>(width) * 3);
  }
  return image;
}

struct SCube {
  int Size;
  SImage Faces[CUBE_FACE_COUNT];
};

SCube Render_Cube(const STelescopeSky& sky, int size, int tile = LIGHT_TILE)
{
  SCube cube;
  cube.Size = size;
  for (int f = 0; f < CUBE_FACE_COUNT; f++) {
    cube.Faces[f] = Render(sky, size, size, Cube_Face_Tiles(static_cast<ECubeFace>(f), size), tile);
  }
  return cube;
}

float Cube_Sample(const SCube& cube, const CVector3& direction)
{
  double s;
  double t;
  const ECubeFace face = Cube_Face_Of(direction, &s, &t);
  return cube.Faces[face].Sample(s * cube.Size, t * cube.Size);
}

// Across each of the 24 face edges, the step from a face's last pixel to the
// neighbour face's first is no larger than steps between neighbours inside a
// face: no line, no jump.
void Expect_Edges_Continue(const SCube& cube, unsigned int seed, double most, double most_one)
{
  const int n = cube.Size;
  double across = 0.0;
  double inside = 0.0;
  double worst_ratio = 0.0;
  for (int f = 0; f < CUBE_FACE_COUNT; f++) {
    const ECubeFace face = static_cast<ECubeFace>(f);
    for (int e = 0; e < 4; e++) {
      double edge_across = 0.0;
      double edge_inside = 0.0;
      for (int k = 0; k < n; k++) {
        const int cells[4][2] = {{k, 0}, {k, n - 1}, {0, k}, {n - 1, k}};
        const int steps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        const int x = cells[e][0];
        const int y = cells[e][1];
        // The neighbour over the edge, one pixel on, and the one after it, on the next face.
        int other_face[2];
        int other_x[2];
        int other_y[2];
        for (int m = 0; m < 2; m++) {
          const CVector3 beyond = Cube_Face_Direction(face, (x + 0.5 + (m + 1) * steps[e][0]) / n,
                                                      (y + 0.5 + (m + 1) * steps[e][1]) / n);
          double s;
          double t;
          other_face[m] = Cube_Face_Of(beyond, &s, &t);
          other_x[m] = std::min(static_cast<int>(s * n), n - 1);
          other_y[m] = std::min(static_cast<int>(t * n), n - 1);
        }
        EXPECT_NE(other_face[0], face);
        EXPECT_EQ(other_face[1], other_face[0]);
        const SImage& a = cube.Faces[face];
        const SImage& b = cube.Faces[other_face[0]];
        const float here = a.Luminance(x, y);
        const float there = b.Luminance(other_x[0], other_y[0]);
        edge_across += std::fabs(here - there);
        // Steps inside both faces, next to the edge.
        edge_inside += 0.5 * (std::fabs(here - a.Luminance(x - steps[e][0], y - steps[e][1])) +
                              std::fabs(there - b.Luminance(other_x[1], other_y[1])));
      }
      across += edge_across;
      inside += edge_inside;
      worst_ratio = std::max(worst_ratio, edge_across / (edge_inside + 1e-3 * n));
    }
  }
  EXPECT_LT(across, most * inside) << "seed " << seed;
  EXPECT_LT(worst_ratio, most_one) << "seed " << seed;
  EXPECT_GT(inside, 0.0) << "seed " << seed;
}

TEST(SkyProjections, EveryCubeEdgeContinuesForThreeSeeds)
{
  for (unsigned int seed : {2026u, 7u, 31337u}) {
    Expect_Edges_Continue(Render_Cube(Make_Telescope_Sky(Gas_Request(seed)), 96), seed, 1.1, 1.6);
    // With the stars: each one on an edge pixel makes a step about twice the steps beside it.
    Expect_Edges_Continue(Render_Cube(Make_Telescope_Sky(Request(seed)), 96), seed, 1.15, 2.5);
  }
}

// Tiles of a face make the face: a 160 face in tiles of 64 against one tile.
TEST(SkyProjections, TilesOfAFaceMakeTheWholeFace)
{
  const STelescopeSky sky = Make_Telescope_Sky(Request(99));
  const SImage whole = Render(sky, 160, 160, Cube_Face_Tiles(CUBE_POSITIVE_Y, 160), 160);
  const SImage tiled = Render(sky, 160, 160, Cube_Face_Tiles(CUBE_POSITIVE_Y, 160), 64);
  double difference = 0.0;
  double total = 0.0;
  for (size_t i = 0; i < whole.Light.size(); i++) {
    difference += std::fabs(whole.Light[i] - tiled.Light[i]);
    total += whole.Light[i];
  }
  EXPECT_LT(difference, 0.01 * total);
}

// The relative differences of the panorama's and the cube's light at 400
// random directions, sorted.
std::vector<double> Panorama_Against_Cube(const STelescopeRequest& request, double* ratio)
{
  const STelescopeSky sky = Make_Telescope_Sky(request);
  const SCube cube = Render_Cube(sky, 128);
  // One panorama pixel about one cube pixel at a face's centre.
  const int width = 640;
  const int height = 320;
  const SImage panorama = Render(sky, width, height, Equirect_Tiles(width, height), 256);
  unsigned int state = 12345;
  std::vector<double> errors;
  double panorama_sum = 0.0;
  double cube_sum = 0.0;
  for (int i = 0; i < 400; i++) {
    CVector3 d;
    do {
      for (double* c : {&d.x, &d.y, &d.z}) {
        state = state * 1103515245u + 12345u;
        *c = static_cast<double>(state >> 8) / 8388608.0 - 1.0;
      }
    } while (d.x * d.x + d.y * d.y + d.z * d.z > 1.0 || d.x * d.x + d.y * d.y + d.z * d.z < 0.01);
    d.Normalize();
    double x;
    double y;
    Equirect_Position(d, width, height, &x, &y);
    const float a = panorama.Sample(x, y);
    const float b = Cube_Sample(cube, d);
    panorama_sum += a;
    cube_sum += b;
    errors.push_back(std::fabs(a - b) / (0.5 * (a + b) + 0.01));
  }
  std::sort(errors.begin(), errors.end());
  *ratio = panorama_sum / cube_sum;
  return errors;
}

TEST(SkyProjections, PanoramaAndCubeSeeTheSameSky)
{
  double ratio = 0.0;
  const std::vector<double> gas = Panorama_Against_Cube(Gas_Request(2026), &ratio);
  EXPECT_LT(gas[gas.size() / 2], 0.03);
  EXPECT_LT(gas[gas.size() * 9 / 10], 0.1);
  EXPECT_NEAR(ratio, 1.0, 0.03);
  // Stars fall between pixels differently; the sky between them agrees.
  const std::vector<double> all = Panorama_Against_Cube(Request(2026), &ratio);
  EXPECT_LT(all[all.size() / 2], 0.3);
  EXPECT_NEAR(ratio, 1.0, 0.15);
}

TEST(SkyProjections, ThePanoramasWrapContinues)
{
  const STelescopeSky sky = Make_Telescope_Sky(Gas_Request(7));
  const int width = 512;
  const int height = 256;
  const SImage panorama = Render(sky, width, height, Equirect_Tiles(width, height), 128);
  double across = 0.0;
  double inside = 0.0;
  for (int y = 0; y < height; y++) {
    across += std::fabs(panorama.Luminance(width - 1, y) - panorama.Luminance(0, y));
    inside += std::fabs(panorama.Luminance(width - 1, y) - panorama.Luminance(width - 2, y));
    inside += std::fabs(panorama.Luminance(0, y) - panorama.Luminance(1, y));
  }
  EXPECT_LT(across, 1.1 * inside / 2.0);
  // Near a pole the row is one small circle of the sky: no pinched point, no
  // seam; its light changes along it no more than a row's at the equator does.
  double pole = 0.0;
  double equator = 0.0;
  for (int x = 0; x + 1 < width; x++) {
    pole += std::fabs(panorama.Luminance(x + 1, 1) - panorama.Luminance(x, 1));
    equator += std::fabs(panorama.Luminance(x + 1, height / 2) - panorama.Luminance(x, height / 2));
  }
  EXPECT_LT(pole, equator);
}

TEST(SkyProjections, TheNinetyDegreeViewIsTheMinusZFaceMirrored)
{
  const STelescopeSky sky = Make_Telescope_Sky(Request(31337));
  const int n = 128;
  const SImage view = Render(sky, n, n, View_Tiles(n, n, 90.0), n);
  const SImage face = Render(sky, n, n, Cube_Face_Tiles(CUBE_NEGATIVE_Z, n), n);
  int close = 0;
  double mirrored = 0.0;
  double unmirrored = 0.0;
  for (int y = 0; y < n; y++) {
    for (int x = 0; x < n; x++) {
      for (int c = 0; c < 3; c++) {
        const float a = view.Light[(static_cast<size_t>(y) * n + (n - 1 - x)) * 3 + c];
        const float b = face.Light[(static_cast<size_t>(y) * n + x) * 3 + c];
        close += std::fabs(a - b) <= 1e-3f * std::max(a, b) + 1e-5f ? 1 : 0;
        mirrored += std::fabs(a - b);
        unmirrored += std::fabs(view.Light[(static_cast<size_t>(y) * n + x) * 3 + c] - b);
      }
    }
  }
  // The same light to the rounding of the directions, pixel by pixel; the
  // face's diffraction spikes are mirrored with it.
  EXPECT_EQ(close, n * n * 3);
  EXPECT_LT(mirrored * 1000.0, unmirrored);
}

}  // namespace
