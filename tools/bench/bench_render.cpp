// Benchmarks of the renderer (native, headless): the flare texture, one whole
// default wallpaper of either look, rendered and written, and a History
// picture's thumbnail read back.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bmpfile.h"
#include "eglsurface.h"
#include "flaretexture.h"
#include "framedriver.h"
#include "picturescale.h"
#include "pngfile.h"
#include "qlmath.h"
#include "settings.h"

namespace {

void BM_Flare_Texture(benchmark::State& state)
{
  // Allocated once outside the loop, so only the computation is timed.
  std::vector<unsigned char> texels(MAX_FLARE_SIZE * MAX_FLARE_SIZE);
  for (auto _ : state) {
    Compute_Flare_Texels(texels.data(), MAX_FLARE_SIZE, true);
    // Keeps the compiler from dropping work whose result nobody reads.
    benchmark::DoNotOptimize(texels.data());
  }
}
BENCHMARK(BM_Flare_Texture)->Unit(benchmark::kMillisecond);

// Render_Frame and Write_Bmp_File, as one wallpaper change does them.
void BM_Default_Wallpaper(benchmark::State& state)
{
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const std::string path = "/tmp/skyloom_bench_" + std::to_string(width) + ".bmp";
  unsigned int seed = 1;
  for (auto _ : state) {
    Seed_Random(seed++);
    CEglSurface surface;
    const SPicture picture = Render_Frame(surface, width, height);
    const bool written = Write_Bmp_File(path.c_str(), width, height, picture.Rows.data());
    if (!written) {
      state.SkipWithError("write failed");
      break;
    }
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_Default_Wallpaper)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// The same with the deep-field look, at default settings.
void BM_Deep_Field_Wallpaper(benchmark::State& state)
{
  SceneStyle.Set_Value(1);
  BM_Default_Wallpaper(state);
  SceneStyle.Set_Value(0);
}
BENCHMARK(BM_Deep_Field_Wallpaper)
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// The same with the telescope look, at default settings: beside the classic
// one in the same process.
void BM_Telescope_Wallpaper(benchmark::State& state)
{
  SceneStyle.Set_Value(2);
  BM_Default_Wallpaper(state);
  SceneStyle.Set_Value(0);
}
BENCHMARK(BM_Telescope_Wallpaper)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// A 4K History picture's thumbnail as the History window makes one: from the
// thumbnail stored in the file for a box it is large enough for (192 x 108, at
// 100 %), the whole picture decoded for a larger one (480 x 270).
void BM_History_Thumbnail(benchmark::State& state)
{
  const int box_width = static_cast<int>(state.range(0));
  const int box_height = box_width * 9 / 16;
  const std::string path = "/tmp/skyloom_bench_history.png";
  {
    Seed_Random(77);
    CEglSurface surface;
    const SPicture picture = Render_Frame(surface, 3840, 2160);
    if (!Write_Png_File(path.c_str(), 3840, 2160, picture.Rows.data(), {{"Seed", "77"}})) {
      state.SkipWithError("write failed");
      return;
    }
  }
  for (auto _ : state) {
    SPicture picture;
    std::vector<SPngText> texts;
    if (!Read_Png_For_Thumbnail(path.c_str(), box_width, box_height, 1e9, &picture, &texts)) {
      state.SkipWithError("read failed");
      break;
    }
    benchmark::DoNotOptimize(Scale_Picture_Down(picture, box_width, box_height).data());
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_History_Thumbnail)
    ->Arg(192)
    ->Arg(480)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
