/*
 * Times CProceduralTexture::Generate on square textures, with and without dark patches, through
 * one shared loop that takes the edge length from the registrations at the end.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "proceduraltexture.h"
#include "qlmath.h"

namespace {

void Generate_At(benchmark::State& state, bool dark_patches)
{
  const int n = static_cast<int>(state.range(0));
  std::vector<unsigned char> data(static_cast<size_t>(n) * n);
  CProceduralTexture::Set_Resolution(n);
  // Seeded once, outside the loop: each run repeats the same series of textures, while successive
  // iterations go on to new draws.
  Seed_Random(4711);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        CProceduralTexture::Generate(data.data(), n, n, 0.4, 0.55, dark_patches));
    benchmark::ClobberMemory();
  }
}

void BM_Generate(benchmark::State& state)
{
  Generate_At(state, false);
}

void BM_Generate_Dark_Patches(benchmark::State& state)
{
  Generate_At(state, true);
}

}  // namespace

BENCHMARK(BM_Generate)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate_Dark_Patches)->Arg(1024)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
