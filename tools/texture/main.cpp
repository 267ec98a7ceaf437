// texture_png: one nebula cloud texture as a grayscale PNG.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graypng.h"
#include "proceduraltexture.h"
#include "qlmath.h"

namespace {

void Print_Usage()
{
  std::printf(
      "usage: texture_png [options]\n"
      "Writes one cloud texture as a grayscale PNG.\n"
      "  --seed N        random seed (default 1)\n"
      "  --size N        resolution, a power of two up to 1024 (default 1024)\n"
      "  --cloud F       cloud fraction (default: drawn in 0.3..0.5, as a nebula does)\n"
      "  --smooth F      smoothness (default: drawn in 0.4..0.75, as a nebula does)\n"
      "  --dark on|off   dark lanes (default on)\n"
      "  --out FILE      output file (default texture.png)\n");
}

}  // namespace

int main(int argc, char** argv)
{
  unsigned int seed = 1;
  int size = 1024;
  // A negative value stands for "not given"; it is replaced by a drawn one after the options are
  // read.
  double cloud = -1.0;
  double smooth = -1.0;
  bool dark = true;
  const char* out = "texture.png";
  for (int i = 1; i < argc; ++i) {
    const char* name = argv[i];
    // Tested before the check for a value, since this option takes none.
    if (std::strcmp(name, "--help") == 0) {
      Print_Usage();
      return 0;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "%s needs a value\n", name);
      return 2;
    }
    const char* value = argv[++i];
    if (std::strcmp(name, "--seed") == 0) {
      seed = static_cast<unsigned int>(std::strtoul(value, NULL, 10));
    } else if (std::strcmp(name, "--size") == 0) {
      // Text that is no number gives 0, which the range test below refuses.
      size = std::atoi(value);
    } else if (std::strcmp(name, "--cloud") == 0) {
      cloud = std::atof(value);
    } else if (std::strcmp(name, "--smooth") == 0) {
      smooth = std::atof(value);
    } else if (std::strcmp(name, "--dark") == 0) {
      dark = std::strcmp(value, "on") == 0;
    } else if (std::strcmp(name, "--out") == 0) {
      out = value;
    } else {
      std::fprintf(stderr, "unknown option %s\n", name);
      Print_Usage();
      return 2;
    }
  }
  // The field halves its step down to 1, so only powers of two make a grid.
  if (size < 1 || size > CProceduralTexture::MAX_RESOLUTION || (size & (size - 1)) != 0) {
    // size & (size - 1) clears the lowest set bit: 64 & 63 is 0 and passes, 96 & 95 is 64 and is
    // refused. Zero would pass that test, so size < 1 is tested as well.
    std::fprintf(stderr, "--size must be a power of two from 1 to %d\n",
                 CProceduralTexture::MAX_RESOLUTION);
    return 2;
  }

  Seed_Random(seed);
  // The draws of a nebula: cloud fraction, then smoothness.
  const double drawn_cloud = Random_Range(0.3, 0.5);
  // Both values are drawn even when an option replaces them, so giving --cloud does not change the
  // drawn smoothness, nor the number of draws made here before the texture is generated. Swapping
  // the two draws would change the texture of a seed.
  const double drawn_smooth = Random_Range(0.4, 0.75);
  if (cloud < 0.0) {
    cloud = drawn_cloud;
  }
  if (smooth < 0.0) {
    smooth = drawn_smooth;
  }
  CProceduralTexture::Set_Resolution(size);
  std::vector<unsigned char> texels(static_cast<size_t>(size) * size);
  const double coverage =
      CProceduralTexture::Generate(texels.data(), size, size, cloud, smooth, dark);
  if (!Write_Gray_Png(out, texels.data(), size, size)) {
    std::fprintf(stderr, "cannot write %s\n", out);
    // 1 tells of a failed write, 2 of a wrong command line.
    return 1;
  }
  // Prints the values in use, so the drawn cloud fraction and smoothness can be read from the
  // output.
  std::printf("seed %u size %d cloud %.4f smooth %.4f dark %s coverage %.2f %%\nwrote %s\n", seed,
              size, cloud, smooth, dark ? "on" : "off", coverage, out);
  return 0;
}
