#include <benchmark/benchmark.h>

#include "camera3d.h"
#include "eglsurface.h"
#include "glinclude.h"
#include "nebula.h"
#include "qlmath.h"
#include "resolution.h"
#include "settings.h"
#include "smartobjectmgr.h"

namespace {

// The default scene's four nebulae at 1920 x 1080: four 1024 x 1024 cloud
// textures generated and uploaded, then deleted with the scene.
void BM_Nebula_Create_All(benchmark::State& state)
{
  CEglSurface surface;
  surface.Make_Current(1920, 1080);
  GLint max_texture_size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size);
  MaxTextureSize = max_texture_size;
  Set_Window_Size(1920, 1080);
  surface.Read_Screen_Size();
  Camera3D.Set_Default_Fov();
  Camera3D.Set_Aspect_Ratio(Get_Aspect_Ratio());
  Camera3D.Look_Forward();
  FactorNumNebulae.Set_Value(0.22f);
  Seed_Random(2026);
  CNebula::Prepare();
  for (auto _ : state) {
    CNebula::Create_All();
    glFinish();
    state.PauseTiming();
    CSmartObjectMgr::Delete_All();
    state.ResumeTiming();
  }
  surface.Release();
}

}  // namespace

BENCHMARK(BM_Nebula_Create_All)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
