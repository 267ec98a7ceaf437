// skyloom_render: renders one wallpaper to a BMP file from the command line.
#include <chrono>
#include <cstdio>
#include <string>

#include "bmpfile.h"
#include "options.h"
#include "qlmath.h"
#include "renderpicture.h"

int main(int argc, char** argv)
{
  SRenderOptions options;
  std::string error;
  if (!Parse_Render_Options(argc, argv, &options, &error)) {
    std::fprintf(stderr, "skyloom_render: %s\n%s", error.c_str(), Render_Usage());
    return 2;
  }
  if (options.Help) {
    std::fputs(Render_Usage(), stdout);
    return 0;
  }
  if (!options.HasSeed) {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    options.Seed = static_cast<unsigned int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count() & 0xFFFFFFFFu);
  }
  std::printf("seed %u\nsize %dx%d\n", options.Seed, options.Width, options.Height);
  std::fflush(stdout);

  Seed_Random(options.Seed);
  const auto start = std::chrono::steady_clock::now();
  unsigned char* buffer = Render_Picture(options.Width, options.Height);
  const bool written = Write_Bmp_File(options.Out.c_str(), options.Width, options.Height, buffer);
  delete[] buffer;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (!written) {
    std::fprintf(stderr, "skyloom_render: cannot write %s\n", options.Out.c_str());
    return 1;
  }
  std::printf("time %.1f ms\nwrote %s\n", ms, options.Out.c_str());
  return 0;
}
