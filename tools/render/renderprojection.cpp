/*
 * Renders pictures made from light over the sky: the six faces of a cube, an equirectangular map,
 * a view with a chosen angle, or one sky across several screens. Is_Sky_Projection tells main
 * whether a picture belongs here, and Render_Sky_Projection then does the rendering, writing and
 * reporting. A sky is made from the seed's request, wrapped in a CTiledLight and passed to
 * Write_Light, which stores it as HDR or tones it into a picture. Results travel back as exit
 * codes, and a failed write is explained where it happens.
 */
#include "renderprojection.h"

#include <chrono>
#include <new>
#include <vector>

#include "bmpfile.h"
#include "hdrfile.h"
#include "localhour.h"
#include "options.h"
#include "pngfile.h"
#include "renderpicture.h"
#include "skycamera.h"
#include "skypicture.h"

namespace {

// A steady clock, so that setting the system time cannot disturb the progress intervals or the
// reported time.
typedef std::chrono::steady_clock CLOCK;

// A line on standard error every two seconds, from two seconds on.
class CProgress {
public:
  explicit CProgress(const std::string& what) : What(what), Start(CLOCK::now()), Last(Start) {}

  // Makes a callback that maps its own progress onto the whole job. With before 2, share 1 and all
  // 6, a half-finished part gives 2.5 / 6 and prints 42%. The callback keeps a pointer to this
  // object, which must therefore outlive it.
  LIGHT_PROGRESS Part(double before, double share, double all)
  {
    return [this, before, share, all](double done, double total) {
      const CLOCK::time_point now = CLOCK::now();
      if (now - Start < std::chrono::seconds(2) || now - Last < std::chrono::seconds(2)) {
        return;
      }
      // Shared by all callbacks of this object, so the interval also holds from one cube face to
      // the next.
      Last = now;
      const double part = (before + share * done / total) / all;
      std::fprintf(stderr, "skyloom_render: %s: %.0f%% done\n", What.c_str(), 100.0 * part);
      std::fflush(stderr);
    };
  }

private:
  std::string What;
  // Start must stay declared before Last, because members are initialised in this order and Last
  // is copied from Start.
  CLOCK::time_point Start;
  CLOCK::time_point Last;
};

// Follows the same rule as the function of this name in main.cpp; the two should change together,
// or the format would depend on the projection.
bool Ends_With_Png(const std::string& path)
{
  if (path.size() < 4) {
    return false;
  }
  std::string ending = path.substr(path.size() - 4);
  for (char& c : ending) {
    c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return ending == ".png";
}

// The face is a cube face's suffix, or null for a picture that is not one. It reaches only the
// PNG's texts; a BMP is written without them.
bool Write_Picture(const std::string& name, const SPicture& picture, const SRenderOptions& options,
                   const char* face)
{
  return Ends_With_Png(name)
             ? Write_Png_File(name.c_str(), picture.Width, picture.Height, picture.Rows.data(),
                              Sky_Picture_Texts(picture, options, face))
             : Write_Bmp_File(name.c_str(), picture.Width, picture.Height, picture.Rows.data());
}

// Call it directly after the failed write, since it reads the last error. It returns the exit code
// so that callers can pass it straight on.
int Cannot_Write(const std::string& name)
{
  const std::string reason = Last_Error_Text();
  std::fprintf(stderr, "skyloom_render: cannot write %s: %s\n", name.c_str(), reason.c_str());
  return EXIT_FAILED;
}

// An .hdr name or another projection leads here without an angle, hence the default.
double Fov_Of(const SRenderOptions& options)
{
  return options.HasFov ? options.Fov : DEFAULT_VIEW_FOV_DEGREES;
}

// One image of light, to an HDR file or toned into a picture file.
int Write_Light(CTiledLight& light, const std::string& name, const SRenderOptions& options,
                const SSceneOrigin& origin, uint32_t grain_seed, const char* face,
                const std::function<bool(const SPicture&)>& to_stdout)
{
  Clear_Last_Error();
  // HDR output takes the light row by row as it is, so neither toning nor the grain seed plays a
  // part in it.
  if (Is_Hdr_File_Name(name.c_str())) {
    return Write_Hdr_File(name.c_str(), light.Width(), light.Height(),
                          [&light](int y) { return light.Row(y); })
               ? EXIT_DONE
               : Cannot_Write(name);
  }
  const SPicture picture = Tone_Light_Picture(light, origin, grain_seed);
  // Cleared again, because toning comes between the first clearing and the write.
  Clear_Last_Error();
  if (name == "-") {
    return to_stdout(picture) ? EXIT_DONE : Cannot_Write("to standard output");
  }
  return Write_Picture(name, picture, options, face) ? EXIT_DONE : Cannot_Write(name);
}

int Render_And_Write(const SRenderOptions& options, unsigned int seed, const std::string& name,
                     const std::function<bool(const SPicture&)>& to_stdout)
{
  CProgress progress(name == "-" ? "standard output" : name);
  // One sky spans all the screens, so the first scene's seed and hour serve the whole picture and
  // the layout must not be empty.
  if (options.OneSky) {
    const SSceneOrigin origin = options.Layout[0].Origin;
    // Set before the request and the picture are made, so that both see the scene's hour.
    Fix_Local_Hour(origin.Hour);
    SSpanLayout layout = {options.Width, options.Height, 0, {}};
    for (const SPictureScene& scene : options.Layout) {
      layout.Scenes[layout.Count++] = scene.Rect;
    }
    const SPicture picture =
        Render_One_Sky(Stored_Telescope_Request(origin.Seed), layout, Fov_Of(options), origin);
    Clear_Last_Error();
    if (name == "-") {
      return to_stdout(picture) ? EXIT_DONE : Cannot_Write("to standard output");
    }
    return Write_Picture(name, picture, options, nullptr) ? EXIT_DONE : Cannot_Write(name);
  }
  const STelescopeRequest request = Stored_Telescope_Request(seed);
  const SSceneOrigin origin = {seed, Get_Local_Hour()};
  // Made once and shared by all the faces of a cube, which are therefore views of the same sky.
  const STelescopeSky sky = Make_Telescope_Sky(request);
  switch (options.Projection) {
    case PROJECTION_CUBE:
      for (int f = 0; f < CUBE_FACE_COUNT; f++) {
        const ECubeFace face = static_cast<ECubeFace>(f);
        // Faces are square, so the width serves for both sides. The light lives for one turn of
        // the loop, and one face is released before the next is begun.
        CTiledLight light(sky, options.Width, options.Width, Cube_Face_Tiles(face, options.Width),
                          LIGHT_TILE, progress.Part(f, 1.0, CUBE_FACE_COUNT));
        const int code =
            Write_Light(light, Face_File_Name(name, face), options, origin,
                        Cube_Face_Grain_Seed(request, face), Cube_Face_Suffix(face), to_stdout);
        // Stops at the first face that fails; faces already written stay on disk.
        if (code != EXIT_DONE) {
          return code;
        }
      }
      return EXIT_DONE;
    case PROJECTION_EQUIRECT: {
      CTiledLight light(sky, options.Width, options.Height,
                        Equirect_Tiles(options.Width, options.Height), LIGHT_TILE,
                        progress.Part(0.0, 1.0, 1.0));
      return Write_Light(light, name, options, origin, Light_Grain_Seed(request), nullptr,
                         to_stdout);
    }
    case PROJECTION_VIEW:
      break;
  }
  // The view: one camera for the whole picture, as the wallpaper is made.
  const int side = options.Width > options.Height ? options.Width : options.Height;
  // The longer side as tile size, 1920 for 1920 x 1080, takes the place of LIGHT_TILE, so one tile
  // can cover the picture.
  CTiledLight light(sky, options.Width, options.Height,
                    View_Tiles(options.Width, options.Height, Fov_Of(options)), side,
                    progress.Part(0.0, 1.0, 1.0));
  return Write_Light(light, name, options, origin, Light_Grain_Seed(request), nullptr, to_stdout);
}

}  // namespace

// False only for a plain view without an angle, a shared sky or an .hdr name; main renders that
// case itself.
bool Is_Sky_Projection(const SRenderOptions& options)
{
  return options.Projection != PROJECTION_VIEW || options.HasFov || options.OneSky ||
         (options.Out != "-" && Is_Hdr_File_Name(options.Out.c_str()));
}

int Render_Sky_Projection(const SRenderOptions& options, unsigned int seed, const std::string& name,
                          std::FILE* report, const std::function<bool(const SPicture&)>& to_stdout)
{
  const auto start = CLOCK::now();
  int code;
  // Covers writing as well as rendering, because toning and encoding need memory too.
  try {
    code = Render_And_Write(options, seed, name, to_stdout);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "skyloom_render: not enough memory for a %dx%d %s\n", options.Width,
                 options.Height, Projection_Name(options.Projection));
    return EXIT_FAILED;
  }
  // Nothing is reported after a failure, as the message has already gone to standard error. The
  // time includes writing.
  if (code == EXIT_DONE && report != nullptr) {
    const double ms = std::chrono::duration<double, std::milli>(CLOCK::now() - start).count();
    std::fprintf(report, "time %.1f ms\n", ms);
    if (options.Projection == PROJECTION_CUBE) {
      for (int f = 0; f < CUBE_FACE_COUNT; f++) {
        // The names are worked out again from the same base name, so this must use the same
        // function as the writing loop.
        std::fprintf(report, "wrote %s\n", Face_File_Name(name, static_cast<ECubeFace>(f)).c_str());
      }
    } else {
      std::fprintf(report, "wrote %s\n", name == "-" ? "standard output" : name.c_str());
    }
    std::fflush(report);
  }
  return code;
}
