#include "proceduraltexture.h"

#include <cfloat>

#include "portablemath.h"
#include "qlassert.h"
#include "qlmath.h"

int CProceduralTexture::Resolution = MAX_RESOLUTION;
float CProceduralTexture::Array[MAX_RESOLUTION + 1][MAX_RESOLUTION + 1];

namespace {

// Marks a point of the field that is not computed yet.
const float UNSET = -FLT_MAX;

// The square step's displacement factor is the single-precision 1.414.
const double SQUARE_FACTOR = static_cast<double>(1.414f);

}  // namespace

void CProceduralTexture::Set_Resolution(int resolution)
{
  QL_ASSERT((resolution > 0) && (resolution <= MAX_RESOLUTION));
  Resolution = resolution;
}

int CProceduralTexture::Get_Resolution()
{
  return Resolution;
}

double CProceduralTexture::Generate(unsigned char* data, int width, int height,
                                    double cloud_fraction, double smoothness, bool dark_patches)
{
  QL_ASSERT(data != NULL);
  QL_ASSERT(width > 0);
  QL_ASSERT(height > 0);
  QL_ASSERT(width == height);

  float minimum = FLT_MAX;
  float maximum = -FLT_MAX;
  Build_Field(width, height, smoothness, minimum, maximum);
  const double coverage = Quantise(data, width, height, cloud_fraction, minimum, maximum);
  if (dark_patches) {
    Add_Dark_Patches(data, width, height);
  }
  return coverage;
}

void CProceduralTexture::Build_Field(int width, int height, double smoothness, float& minimum,
                                     float& maximum)
{
  for (int x = 0; x <= width; ++x) {
    for (int y = 0; y <= height; ++y) {
      Array[x][y] = UNSET;
    }
  }

  // The corner seeds take no part in the extremes.
  Array[0][0] = static_cast<float>(Random_Draw() % 256);
  Array[width][0] = static_cast<float>(Random_Draw() % 256);
  Array[width][height] = static_cast<float>(Random_Draw() % 256);
  Array[0][height] = static_cast<float>(Random_Draw() % 256);

  int s = Resolution;
  minimum = FLT_MAX;
  maximum = -FLT_MAX;
  double half = s * 0.5;
  if (s <= 1) {
    return;
  }
  const double decay = Power_Of_Two(-smoothness);
  int s2;
  do {
    s2 = s / 2;
    Square_Step(width, height, s, half, minimum, maximum);
    Diamond_Step(width, height, s2, half, minimum, maximum);
    half = half * decay;
    s = s2;
  } while (s2 > 1);
}

namespace {

inline void Widen(double v, float& minimum, float& maximum)
{
  if (v < minimum) {
    minimum = static_cast<float>(v);
  }
  if (v > maximum) {
    maximum = static_cast<float>(v);
  }
}

}  // namespace

void CProceduralTexture::Square_Step(int width, int height, int s, double half, float& minimum,
                                     float& maximum)
{
  const int s2 = s / 2;
  for (int x = s2; x <= width; x += s) {
    for (int y = s2; y <= height; y += s) {
      if (Array[x][y] != UNSET) {
        continue;
      }
      QL_ASSERT(Array[x - s2][y - s2] != -FLT_MAX);
      QL_ASSERT(Array[x + s2][y - s2] != -FLT_MAX);
      QL_ASSERT(Array[x + s2][y + s2] != -FLT_MAX);
      QL_ASSERT(Array[x - s2][y + s2] != -FLT_MAX);
      const double r = Random_Range(-half, half);
      const double sum = static_cast<double>(Array[x - s2][y + s2]) + Array[x + s2][y + s2] +
                         Array[x - s2][y - s2] + Array[x + s2][y - s2];
      const double v = sum * 0.25 + r * SQUARE_FACTOR;
      Array[x][y] = static_cast<float>(v);
      Widen(v, minimum, maximum);
    }
  }
}

void CProceduralTexture::Diamond_Step(int width, int height, int s2, double half, float& minimum,
                                      float& maximum)
{
  for (int x = 0; x <= width; x += s2) {
    for (int y = 0; y <= height; y += s2) {
      if (Array[x][y] != UNSET) {
        continue;
      }
      float sum = 0.0f;
      int components = 0;
      if (x - s2 >= 0) {
        QL_ASSERT(Array[x - s2][y] != -FLT_MAX);
        sum += Array[x - s2][y];
        ++components;
      }
      if (x + s2 <= width) {
        QL_ASSERT(Array[x + s2][y] != -FLT_MAX);
        sum += Array[x + s2][y];
        ++components;
      }
      if (y - s2 >= 0) {
        QL_ASSERT(Array[x][y - s2] != -FLT_MAX);
        sum += Array[x][y - s2];
        ++components;
      }
      if (y + s2 <= height) {
        QL_ASSERT(Array[x][y + s2] != -FLT_MAX);
        sum += Array[x][y + s2];
        ++components;
      }
      QL_ASSERT((components == 3) || (components == 4));
      const double r = Random_Range(-half, half);
      const double v = static_cast<double>(sum) / components + r;
      Array[x][y] = static_cast<float>(v);
      Widen(v, minimum, maximum);
    }
  }
}

double CProceduralTexture::Quantise(unsigned char* data, int width, int height,
                                    double cloud_fraction, float minimum, float maximum)
{
  if (maximum < minimum) {
    // A field of resolution 1 computes no point, so nothing rises above the
    // corner seeds: no cloud, rather than a failed range check.
    for (int i = 0; i < width * height; ++i) {
      data[i] = 0;
    }
    return 0.0;
  }
  float range = maximum - minimum;
  if (range == 0.0f) {
    range = 1.0f;
  } else {
    QL_ASSERT(range > 0);
  }

  // The top cloud_fraction of the height range maps onto 255 down to 1.
  const double scale = 255 / (range * cloud_fraction);
  const double offset = 255 - minimum * scale - range * scale;
  int covered = 0;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      QL_ASSERT(Array[x][y] != -FLT_MAX);
      const double p = Array[x][y] * scale + offset;
      // Only the corner seed can lie above the computed maximum; it is as
      // opaque as the cloud gets. Testing in double also keeps a huge value
      // out of the integer conversion.
      int alpha = 0;
      if (p >= 256.0) {
        alpha = 255;
      } else if (p >= 1.0) {
        alpha = static_cast<int>(p);
      }
      if (alpha > 0) {
        ++covered;
      }
      data[x * width + y] = static_cast<unsigned char>(alpha);
    }
  }
  return static_cast<double>(covered) / (static_cast<double>(width) * height) * 100;
}

void CProceduralTexture::Add_Dark_Patches(unsigned char* data, int width, int height)
{
  const int patches = Random_Draw() % 15;
  for (int patch = 0; patch < patches; ++patch) {
    const int start_x = Random_Draw() % width;
    const int start_y = Random_Draw() % height;
    const int steps = Random_Int(30000, 50000);
    const double factor = Random_Range(0.97, 0.98);
    int previous_x = start_x;
    int previous_y = start_y;
    int current_x = start_x;
    int current_y = start_y;
    for (int step = 0; step < steps; ++step) {
      // Moves along a row or a column are kept; a diagonal move is usually
      // undone, which is what draws the lanes.
      if (current_x == previous_x || current_y == previous_y || Random_Draw() % 1000 >= 950) {
        previous_x = current_x;
        previous_y = current_y;
        current_x += Random_Draw() % 3 - 1;
        current_y += Random_Draw() % 3 - 1;
      } else {
        current_x = previous_x;
        current_y = previous_y;
      }
      if (current_x >= 0 && current_x < width && current_y >= 0 && current_y < height) {
        unsigned char& texel = data[current_x * width + current_y];
        texel = static_cast<unsigned char>(texel * factor);
      }
    }
  }
}
