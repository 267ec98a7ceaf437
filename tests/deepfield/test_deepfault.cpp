// Memory that runs out during a deep-field render: the render ends with
// std::bad_alloc (a change is then abandoned, as a classic one is), whichever
// thread's allocation was refused, and the next render draws the full picture.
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
#include "testsurface.h"

namespace {

TEST(DeepFieldMemory, ARefusedAllocationEndsTheRenderAndTheNextOneIsWhole)
{
  Restore_Scene_Settings();
  SceneStyle.Set_Value(SCENE_STYLE_DEEP_FIELD);
  Fix_Local_Hour(12);
  const int width = 1280;
  const int height = 720;
  std::vector<unsigned char> expected(static_cast<size_t>(width) * height * 3);
  Seed_Random(31);
  Compute_Deep_Field(Stored_Deep_Field_Settings(), width, height, expected.data());

  // The picture block (2.7 MB), a band's light on a helper thread (about
  // 490 KB, the fifth such block), and the stars' band lists.
  const struct {
    std::size_t MinBytes;
    int Skip;
  } faults[] = {{2000000, 0}, {400000, 4}, {1000, 40}};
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
