// Memory that runs out during a telescope render: the render ends with
// std::bad_alloc, whichever thread's allocation was refused (the picture,
// the gas grid, a band's light on a helper, a star cell's list), and the next
// render draws the whole picture.
#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <vector>

#include "allocationfault.h"
#include "deepfield.h"
#include "framedriver.h"
#include "localhour.h"
#include "qlmath.h"
#include "scenesettings.h"
#include "settings.h"
#include "telescope.h"
#include "testsurface.h"

namespace {

TEST(TelescopeMemory, ARefusedAllocationEndsTheRenderAndTheNextOneIsWhole)
{
  Restore_Scene_Settings();
  SceneStyle.Set_Value(SCENE_STYLE_TELESCOPE);
  Fix_Local_Hour(12);
  const int width = 1280;
  const int height = 720;
  STelescopeRequest request;
  request.Seed = 31;
  request.Settings = Stored_Deep_Field_Settings();
  std::vector<unsigned char> expected(static_cast<size_t>(width) * height * 3);
  Compute_Telescope(request, width, height, expected.data());

  // The picture block (2.7 MB), the gas grid (about 2.6 MB), a band's light
  // (about 490 KB, the fourth such block: helpers take some), and small
  // blocks of the stars' lists.
  const struct {
    std::size_t MinBytes;
    int Skip;
  } faults[] = {{2000000, 0}, {2000000, 1}, {400000, 3}, {1000, 200}};
  for (const auto& fault : faults) {
    Seed_Random(31);
    Arm_Allocation_Fault(fault.MinBytes, fault.Skip);
    EXPECT_THROW(Render_Test_Frame(width, height), std::bad_alloc)
        << fault.MinBytes << " bytes after " << fault.Skip;
    Disarm_Allocation_Fault();
    EXPECT_GE(Refused_Allocations(), 1);

    Seed_Random(31);
    const SPicture picture = Render_Test_Frame(width, height);
    EXPECT_EQ(0, Differing_Pixels(picture, expected.data()))
        << "after a fault at " << fault.MinBytes << " bytes";
  }
  Fix_Local_Hour(-1);
  Restore_Scene_Settings();
}

}  // namespace
