// Writes a fixed set of texture generations to a file: for each, the coverage
// (8 bytes as stored in memory), the texel bytes and the generator's next draw.
// The native and the Windows build must write identical files.
#include <cstdio>
#include <vector>

#include "proceduraltexture.h"
#include "qlmath.h"

namespace {

struct CGeneration {
  unsigned int Seed;
  int Resolution;
  double CloudFraction;
  double Smoothness;
  bool DarkPatches;
};

const CGeneration GENERATIONS[] = {
    {1, 2, 0.5, 0.5, false},
    {7, 16, 0.3, 0.4, true},
    {12345, 256, 0.41, 0.63, true},
    {2026, 1024, 0.3, 0.75, false},
    {99, 1024, 0.5, 0.4, true},
    {31337, 512, 0.3779, 0.5523, true},
    // Smoothness of draws 280 and 2351, whose decay the runtime libraries' pow
    // round differently.
    {8, 256, 0.45, 0.4 + 280 * (0.75 - 0.4) * 3.051850947599719e-05, false},
    {9, 256, 0.45, 0.4 + 2351 * (0.75 - 0.4) * 3.051850947599719e-05, true},
};

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: texture_bytes OUTPUT_FILE\n");
    return 2;
  }
  FILE* file = std::fopen(argv[1], "wb");
  if (file == NULL) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  bool written = true;
  for (const CGeneration& generation : GENERATIONS) {
    const int n = generation.Resolution;
    std::vector<unsigned char> data(static_cast<size_t>(n) * n);
    CProceduralTexture::Set_Resolution(n);
    Seed_Random(generation.Seed);
    // The shape parameters as a nebula draws them, besides the fixed ones.
    const double drawn_fraction = Random_Range(0.3, 0.5);
    const double drawn_smoothness = Random_Range(0.4, 0.75);
    for (int pass = 0; pass < 2; ++pass) {
      const double fraction = pass == 0 ? generation.CloudFraction : drawn_fraction;
      const double smoothness = pass == 0 ? generation.Smoothness : drawn_smoothness;
      const double coverage = CProceduralTexture::Generate(data.data(), n, n, fraction, smoothness,
                                                           generation.DarkPatches);
      const int next = Random_Draw();
      written = written && std::fwrite(&coverage, sizeof(coverage), 1, file) == 1;
      written = written && std::fwrite(data.data(), 1, data.size(), file) == data.size();
      written = written && std::fwrite(&next, sizeof(next), 1, file) == 1;
    }
  }
  if (std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "writing %s failed\n", argv[1]);
    return 1;
  }
  return 0;
}
