// skyloom_render: renders one wallpaper to a BMP or PNG file from the command line.
#include <chrono>
#include <cstdio>
#include <string>

#include "bmpfile.h"
#include "framedriver.h"
#include "localhour.h"
#include "options.h"
#include "picturetexts.h"
#include "pngfile.h"
#include "qlmath.h"
#include "renderpicture.h"

namespace {

bool Ends_With_Png(const std::string& path)
{
  if (path.size() < 4) {
    return false;
  }
  std::string ending = path.substr(path.size() - 4);
  for (char& c : ending) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return ending == ".png";
}

}  // namespace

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

  if (options.Hour >= 0) {
    Fix_Local_Hour(options.Hour);
  }
  Seed_Random(options.Seed);
  const auto start = std::chrono::steady_clock::now();
  unsigned char* buffer = Render_Picture(options.Width, options.Height);
  const bool written =
      Ends_With_Png(options.Out)
          ? Write_Png_File(options.Out.c_str(), options.Width, options.Height, buffer,
                           Picture_Texts(Last_Scene_Origin(), options.Width, options.Height))
          : Write_Bmp_File(options.Out.c_str(), options.Width, options.Height, buffer);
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
