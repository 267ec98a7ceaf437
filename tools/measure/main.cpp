// skyloom_measure: the measures of skymeasures.h for pictures (PNG or BMP),
// one line per picture, then their quartiles.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "picturefiles.h"
#include "skymeasures.h"

namespace {

void Usage(FILE* out)
{
  std::fprintf(out,
               "usage: skyloom_measure [--crop N] FILE...\n"
               "Measures each picture (PNG or BMP; with --crop, its centre N x N square)\n"
               "and prints one line per picture, then the quartiles of each measure.\n");
}

// Sorts its own copy, so the caller's column keeps its order, then interpolates between the two
// nearest ranks. For 1, 2, 3, 4 and q = 0.25, at is 0.75, so the result is 1 * 0.25 + 2 * 0.75 =
// 1.75. The list must not be empty, since size() - 1 is unsigned and would wrap.
double Quartile(std::vector<double> v, double q)
{
  std::sort(v.begin(), v.end());
  const double at = q * (v.size() - 1);
  const size_t i = static_cast<size_t>(at);
  const double f = at - i;
  return i + 1 < v.size() ? v[i] * (1.0 - f) + v[i + 1] * f : v[i];
}

}  // namespace

// Returns 0 on success or after --help, 1 when at least one picture was skipped, and 2 for a bad
// command line, which is found before any picture is read.
int main(int argc, char** argv)
{
  int crop = 0;
  std::vector<const char*> files;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      Usage(stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--crop") == 0) {
      char* end = nullptr;
      const long side = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
      // The test for a missing argument comes first because end is still null then. Trailing
      // characters, as in 512px, are refused too.
      if (i + 1 >= argc || *end != '\0' || side < 64 || side > 16384) {
        std::fprintf(stderr, "skyloom_measure: --crop takes a side from 64 to 16384\n");
        return 2;
      }
      crop = static_cast<int>(side);
      i++;
      continue;
    }
    files.push_back(argv[i]);
  }
  if (files.empty()) {
    Usage(stderr);
    return 2;
  }
  std::printf("%-28s", "picture");
  for (const char* name : SKY_MEASURE_NAMES) {
    std::printf(" %s", name);
  }
  std::printf("\n");
  std::vector<std::vector<double>> columns(SKY_MEASURE_COUNT);
  int failed = 0;
  for (const char* path : files) {
    SSkyPicture picture;
    std::string why;
    if (!Read_Sky_Picture(path, &picture, &why)) {
      std::fprintf(stderr, "skyloom_measure: %s %s\n", path, why.c_str());
      failed++;
      continue;
    }
    if (crop > 0) {
      picture = Centre_Crop(picture, crop);
    }
    // Tested after the crop, which never enlarges: a 50 x 900 picture stays 50 wide and is
    // skipped.
    if (picture.Width < 64 || picture.Height < 64) {
      std::fprintf(stderr, "skyloom_measure: %s is smaller than 64 x 64\n", path);
      failed++;
      continue;
    }
    double values[SKY_MEASURE_COUNT];
    Measure_Values(Measure_Sky(picture), values);
    const char* base = std::strrchr(path, '/');
    std::printf("%-28s", base != nullptr ? base + 1 : path);
    for (int k = 0; k < SKY_MEASURE_COUNT; k++) {
      std::printf(" %.4g", values[k]);
      columns[static_cast<size_t>(k)].push_back(values[k]);
    }
    std::printf("\n");
  }
  // Each measured picture adds one value to every column, so the first column tells whether all of
  // them are empty.
  if (!columns[0].empty()) {
    const double qs[3] = {0.25, 0.5, 0.75};
    const char* names[3] = {"first quartile", "median", "third quartile"};
    for (int q = 0; q < 3; q++) {
      std::printf("%-28s", names[q]);
      for (const std::vector<double>& column : columns) {
        std::printf(" %.4g", Quartile(column, qs[q]));
      }
      std::printf("\n");
    }
  }
  return failed > 0 ? 1 : 0;
}
