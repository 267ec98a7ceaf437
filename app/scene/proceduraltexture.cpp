#include "proceduraltexture.h"

#include <algorithm>
#include <cfloat>
#include <memory>
#include <new>

#include "parallelfor.h"
#include "portablemath.h"
#include "qlassert.h"
#include "qlmath.h"

int CProceduralTexture::Resolution = MAX_RESOLUTION;
float CProceduralTexture::Array[MAX_RESOLUTION + 1][MAX_RESOLUTION + 1];

namespace {

// The square step's displacement factor is the single-precision 1.414.
const double SQUARE_FACTOR = static_cast<double>(1.414f);

// Threads of Run_Jobs at most: four cover the default scene while the fields'
// memory (4 MB each at the largest) stays bounded.
const int MAX_THREADS = 4;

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

SField CProceduralTexture::Static_Field()
{
  SField field = {&Array[0][0], MAX_RESOLUTION + 1};
  return field;
}

unsigned long long CProceduralTexture::Field_Draws(int side)
{
  QL_ASSERT(side > 0 && (side & (side - 1)) == 0);
  // The four corner seeds and one draw for every other point.
  const unsigned long long points = static_cast<unsigned long long>(side) + 1;
  return points * points;
}

void CProceduralTexture::Plan(STextureJob& job, double cloud_fraction, double smoothness,
                              bool dark_patches)
{
  job.Size = Resolution;
  job.CloudFraction = cloud_fraction;
  job.Smoothness = smoothness;
  job.DarkPatches = dark_patches;
  job.Coverage = 0.0;
  CRandomSequence& random = Scene_Random();
  job.FirstState = random.Get_State();
  random.Skip(Field_Draws(job.Size));
  if (dark_patches) {
    // The walks draw the same whatever the texels are.
    Add_Dark_Patches(NULL, job.Size, job.Size, random);
  }
  job.LastState = random.Get_State();
}

void CProceduralTexture::Run_Job(STextureJob& job, SField field)
{
  const int n = job.Size;
  job.Texels.assign(static_cast<size_t>(n) * n, 0);
  CRandomSequence random(job.FirstState);
  float minimum = FLT_MAX;
  float maximum = -FLT_MAX;
  Build_Field(field, n, n, n, job.Smoothness, random, minimum, maximum);
  job.Coverage = Quantise(field, job.Texels.data(), n, n, job.CloudFraction, minimum, maximum);
  if (job.DarkPatches) {
    Add_Dark_Patches(job.Texels.data(), n, n, random);
  }
  // The job took exactly the draws that Plan set aside for it.
  QL_ASSERT(random.Get_State() == job.LastState);
}

CTextureJobRunner::CTextureJobRunner(std::vector<STextureJob>& jobs) : Jobs(jobs) {}

void CTextureJobRunner::Planned(std::size_t count)
{
  QL_ASSERT(count <= Jobs.size());
  PlannedCount = count;
}

// The caller's thread (slot 0) works on the static field, whose pages stay
// mapped from one picture to the next; each helper has a field of its own.
void CTextureJobRunner::Finish()
{
  Planned(Jobs.size());
  std::unique_ptr<float[]> values[PARALLEL_SLOTS];
  int sides[PARALLEL_SLOTS] = {};
  Parallel_For(
      static_cast<int>(Jobs.size()),
      [this, &values, &sides](int index, int slot) {
        STextureJob& job = Jobs[static_cast<std::size_t>(index)];
        SField field = CProceduralTexture::Static_Field();
        if (slot != 0) {
          if (job.Size > sides[slot]) {
            const std::size_t points = static_cast<std::size_t>(job.Size) + 1;
            values[slot].reset(new float[points * points]);
            sides[slot] = job.Size;
          }
          field.Values = values[slot].get();
          field.Stride = sides[slot] + 1;
        }
        CProceduralTexture::Run_Job(job, field);
      },
      MAX_THREADS);
}

void CProceduralTexture::Build_Field(int width, int height, double smoothness, float& minimum,
                                     float& maximum)
{
  CRandomSequence& random = Scene_Random();
  Build_Field(Static_Field(), width, height, Resolution, smoothness, random, minimum, maximum);
}

void CProceduralTexture::Build_Field(SField field, int width, int height, int resolution,
                                     double smoothness, CRandomSequence& random, float& minimum,
                                     float& maximum)
{
  // Every point is written exactly once, level by level, so the field needs
  // no clearing first: the steps visit only the points of their level, which
  // cover the whole field when its sides are the resolution.
  QL_ASSERT(width == resolution && height == resolution);

  // The corner seeds take no part in the extremes.
  field.At(0, 0) = static_cast<float>(random.Draw() % 256);
  field.At(width, 0) = static_cast<float>(random.Draw() % 256);
  field.At(width, height) = static_cast<float>(random.Draw() % 256);
  field.At(0, height) = static_cast<float>(random.Draw() % 256);

  int s = resolution;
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
    Square_Step(field, width, height, s, half, random, minimum, maximum);
    Diamond_Step(field, width, height, s2, half, random, minimum, maximum);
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

void CProceduralTexture::Square_Step(SField field, int width, int height, int s, double half,
                                     CRandomSequence& random, float& minimum, float& maximum)
{
  const int s2 = s / 2;
  for (int x = s2; x <= width; x += s) {
    for (int y = s2; y <= height; y += s) {
      const double r = random.Range(-half, half);
      const double sum = static_cast<double>(field.At(x - s2, y + s2)) + field.At(x + s2, y + s2) +
                         field.At(x - s2, y - s2) + field.At(x + s2, y - s2);
      const double v = sum * 0.25 + r * SQUARE_FACTOR;
      field.At(x, y) = static_cast<float>(v);
      Widen(v, minimum, maximum);
    }
  }
}

void CProceduralTexture::Diamond_Step(SField field, int width, int height, int s2, double half,
                                      CRandomSequence& random, float& minimum, float& maximum)
{
  const int s = 2 * s2;
  for (int x = 0; x <= width; x += s2) {
    // On a column of square corners the edge midpoints lie between them; on a
    // column of square centres, level with the corners.
    const int first_y = x % s == 0 ? s2 : 0;
    for (int y = first_y; y <= height; y += s) {
      float sum = 0.0f;
      int components = 0;
      if (x - s2 >= 0) {
        sum += field.At(x - s2, y);
        ++components;
      }
      if (x + s2 <= width) {
        sum += field.At(x + s2, y);
        ++components;
      }
      if (y - s2 >= 0) {
        sum += field.At(x, y - s2);
        ++components;
      }
      if (y + s2 <= height) {
        sum += field.At(x, y + s2);
        ++components;
      }
      QL_ASSERT((components == 3) || (components == 4));
      const double r = random.Range(-half, half);
      const double v = static_cast<double>(sum) / components + r;
      field.At(x, y) = static_cast<float>(v);
      Widen(v, minimum, maximum);
    }
  }
}

double CProceduralTexture::Quantise(unsigned char* data, int width, int height,
                                    double cloud_fraction, float minimum, float maximum)
{
  return Quantise(Static_Field(), data, width, height, cloud_fraction, minimum, maximum);
}

double CProceduralTexture::Quantise(SField field, unsigned char* data, int width, int height,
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
      const double p = field.At(x, y) * scale + offset;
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
  Add_Dark_Patches(data, width, height, Scene_Random());
}

void CProceduralTexture::Add_Dark_Patches(unsigned char* data, int width, int height,
                                          CRandomSequence& random)
{
  const int patches = random.Draw() % 15;
  for (int patch = 0; patch < patches; ++patch) {
    const int start_x = random.Draw() % width;
    const int start_y = random.Draw() % height;
    const int steps = random.Int(30000, 50000);
    const double factor = random.Range(0.97, 0.98);
    int previous_x = start_x;
    int previous_y = start_y;
    int current_x = start_x;
    int current_y = start_y;
    for (int step = 0; step < steps; ++step) {
      // Moves along a row or a column are kept; a diagonal move is usually
      // undone, which is what draws the lanes.
      if (current_x == previous_x || current_y == previous_y || random.Draw() % 1000 >= 950) {
        previous_x = current_x;
        previous_y = current_y;
        current_x += random.Draw() % 3 - 1;
        current_y += random.Draw() % 3 - 1;
      } else {
        current_x = previous_x;
        current_y = previous_y;
      }
      if (data != NULL && current_x >= 0 && current_x < width && current_y >= 0 &&
          current_y < height) {
        unsigned char& texel = data[current_x * width + current_y];
        texel = static_cast<unsigned char>(texel * factor);
      }
    }
  }
}
