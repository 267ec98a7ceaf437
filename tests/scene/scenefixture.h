#ifndef SCENEFIXTURE_H
#define SCENEFIXTURE_H

#include <gtest/gtest.h>

#include "camera3d.h"
#include "scenesettings.h"
#include "settings.h"
#include "smartobjectmgr.h"
#include "star.h"
#include "sun.h"

// The 3D camera of a 1920 x 1080 picture and the default settings; every scene
// object is gone afterwards and the settings are back at their defaults.
class SceneFixture : public ::testing::Test {
protected:
  void SetUp() override
  {
    Restore_Scene_Settings();
    Camera3D = CCamera3D();
    Camera3D.Set_Default_Fov();
    Camera3D.Set_Aspect_Ratio(1920.0 / 1080.0);
    Camera3D.Look_Forward();
  }
  void TearDown() override
  {
    CSmartObjectMgr::Delete_All();
    EXPECT_EQ(0, CSmartObject::Get_Count());
    EXPECT_EQ(0, CSun::Get_Count());
    EXPECT_EQ(0, CStar::Get_Count());
    EXPECT_EQ(0, CBillboard::Get_Count());
    Restore_Scene_Settings();
  }
};

#endif
