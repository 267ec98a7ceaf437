// Benchmarks of the renderer (native, headless): the flare texture and one whole
// default wallpaper of either look, rendered and written.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bmpfile.h"
#include "eglsurface.h"
#include "flaretexture.h"
#include "framedriver.h"
#include "qlmath.h"
#include "settings.h"

namespace {

void BM_Flare_Texture(benchmark::State& state)
{
  std::vector<unsigned char> texels(MAX_FLARE_SIZE * MAX_FLARE_SIZE);
  for (auto _ : state) {
    Compute_Flare_Texels(texels.data(), MAX_FLARE_SIZE, true);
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

}  // namespace

BENCHMARK_MAIN();
