// skyloom_render: renders wallpapers to BMP or PNG files from the command line.
#include <chrono>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "bmpfile.h"
#include "framedriver.h"
#include "localhour.h"
#include "options.h"
#include "picturetexts.h"
#include "pngfile.h"
#include "qlmath.h"
#include "scenecode.h"
#include "scenecodesettings.h"
#include "renderpicture.h"
#include "renderprojection.h"
#include "skyloomversion.h"
#include "spanpicture.h"

namespace {

// The whole picture to standard output; a pipe cannot take a file's
// write-then-replace.
bool Write_Bmp_Stdout(int width, int height, const unsigned char* buffer)
{
  unsigned char header[BMP_HEADER_SIZE];
  Fill_Bmp_Header(header, width, height);
  // The buffer must hold Row_Stride(width) * height bytes. The casts come before the
  // multiplication so that the product is formed in size_t, not int.
  const size_t image_bytes = static_cast<size_t>(Row_Stride(width)) * static_cast<size_t>(height);
  const bool written = std::fwrite(header, 1, sizeof(header), stdout) == sizeof(header) &&
                       std::fwrite(buffer, 1, image_bytes, stdout) == image_bytes;
  // Stdout is buffered, so a closed pipe or a full disk may show up only at the flush. The flush
  // runs even after a short write, and both must succeed.
  return std::fflush(stdout) == 0 && written;
}

// True for SKY.PNG as well as sky.png, and for a bare .png. Only A to Z are lowered, so the locale
// has no influence.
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

// The picture of the options: one scene of the asked size from the generator's
// state, or the layout's scenes, each from its own seed and hour.
SPicture Render_Options_Picture(const SRenderOptions& options)
{
  if (options.Layout.empty()) {
    return Render_Picture(options.Width, options.Height);
  }
  // Count starts at 0 and grows as the rectangles are added in the order of options.Layout, so one
  // index serves both lists.
  SSpanLayout layout = {options.Width, options.Height, 0, {}};
  for (const SPictureScene& scene : options.Layout) {
    layout.Scenes[layout.Count++] = scene.Rect;
  }
  const std::vector<SPictureScene>& scenes = options.Layout;
  SPicture picture = Compose_Picture(layout, [&scenes](const SScreenRect& rect, int index) {
    // The generator and the hour are shared state, so both are set before each scene is rendered;
    // otherwise a scene would depend on the one drawn before it.
    Seed_Random(scenes[static_cast<size_t>(index)].Origin.Seed);
    Fix_Local_Hour(scenes[static_cast<size_t>(index)].Origin.Hour);
    return Render_Picture(rect.Width, rect.Height);
  });
  return picture;
}

}  // namespace

int main(int argc, char** argv)
{
  SRenderOptions options;
  std::string error;
  if (!Parse_Render_Options(argc, argv, &options, &error)) {
    std::fprintf(stderr, "skyloom_render: %s\n", error.c_str());
    return EXIT_USAGE;
  }
  if (options.Help) {
    std::fputs(Render_Usage().c_str(), stdout);
    return EXIT_DONE;
  }
  if (options.Version) {
    std::printf("skyloom_render %s\n", SKYLOOM_VERSION_TEXT);
    return EXIT_DONE;
  }
  if (!options.Layout.empty()) {
    // A layout brings its own seeds; the first scene's seed stands for the whole picture in the
    // report and the file name.
    options.Seed = options.Layout[0].Origin.Seed;
  } else if (!options.HasSeed) {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    // The low 32 bits of the milliseconds repeat after about 49.7 days. Runs started a millisecond
    // apart get neighbouring seeds.
    options.Seed = static_cast<unsigned int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count() & 0xFFFFFFFFu);
  }
  const bool to_stdout = options.Out == "-";
  if (to_stdout) {
    // Must come before the first byte is written: in Windows text mode every byte 10 of the
    // picture would gain a byte 13 before it.
    Set_Binary_Stdout();
  }
  // Reports go where the picture does not.
  FILE* report = options.Quiet ? nullptr : (to_stdout ? stderr : stdout);

  std::string problem;
  // Probed once before the loop, so a machine without usable OpenGL gets a plain message and an
  // exit code before any picture is begun.
  if (!Probe_OpenGL(&problem)) {
    std::fprintf(stderr, "skyloom_render: %s\n", problem.c_str());
    return EXIT_FAILED;
  }
  if (report != nullptr) {
    std::fprintf(report, "size %dx%d\n", options.Width, options.Height);
  }
  // A negative hour means that none was asked for, and the clock's hour stays in use.
  if (options.Hour >= 0) {
    Fix_Local_Hour(options.Hour);
  }
  for (long i = 0; i < options.Count; i++) {
    // Unsigned addition wraps: with seed 4294967295 and a count of 2 the second picture has seed
    // 0.
    const unsigned int seed = options.Seed + static_cast<unsigned int>(i);
    const std::string name = Picture_File_Name(options.Out, options.Count, seed);
    if (report != nullptr) {
      std::fprintf(report, "seed %u\n", seed);
      std::fflush(report);
    }

    // Reseeding for each picture keeps it from depending on how many random numbers the previous
    // one used.
    Seed_Random(seed);
    if (Is_Sky_Projection(options)) {
      const int code =
          Render_Sky_Projection(options, seed, name, report, [&options](const SPicture& picture) {
            return Write_Bmp_Stdout(options.Width, options.Height, picture.Rows.data());
          });
      // The first failure ends the run; pictures written before it stay on disk.
      if (code != EXIT_DONE) {
        return code;
      }
      continue;
    }
    const auto start = std::chrono::steady_clock::now();
    SPicture picture;
    try {
      picture = Render_Options_Picture(options);
    } catch (const std::bad_alloc&) {
      // A 16384 x 16384 picture at three bytes a pixel needs 805306368 bytes, so running out of
      // memory is an ordinary failure here.
      std::fprintf(stderr, "skyloom_render: not enough memory for a %dx%d picture\n", options.Width,
                   options.Height);
      return EXIT_FAILED;
    }
    const unsigned char* buffer = picture.Rows.data();
    // Asked for by name, so printed also with --quiet.
    if (options.PrintCode) {
      // Taken from the picture, not the options, because the options may name no hour.
      const SSceneOrigin origin = Primary_Origin(picture);
      std::fprintf(to_stdout ? stderr : stdout, "code %s\n",
                   Encode_Scene_Code(Scene_Code_From_Settings(origin.Seed, origin.Hour)).c_str());
      std::fflush(to_stdout ? stderr : stdout);
    }
    // Cleared just before writing, so that an error left over from rendering is not reported as
    // the reason for a failed write.
    Clear_Last_Error();
    // A PNG carries what it was made from, so it can be drawn again.
    const bool written = to_stdout ? Write_Bmp_Stdout(options.Width, options.Height, buffer)
                         : Ends_With_Png(name)
                             ? Write_Png_File(name.c_str(), options.Width, options.Height, buffer,
                                              Picture_Texts(picture))
                             : Write_Bmp_File(name.c_str(), options.Width, options.Height, buffer);
    // Read straight after the write, before later calls can change the last error.
    const std::string reason = written ? std::string() : Last_Error_Text();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!written) {
      std::fprintf(stderr, "skyloom_render: cannot write %s: %s\n",
                   to_stdout ? "to standard output" : name.c_str(), reason.c_str());
      return EXIT_FAILED;
    }
    if (report != nullptr) {
      std::fprintf(report, "time %.1f ms\nwrote %s\n", ms,
                   to_stdout ? "standard output" : name.c_str());
      std::fflush(report);
    }
  }
  return EXIT_DONE;
}
