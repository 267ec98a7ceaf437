#ifndef SCENESETTINGS_H
#define SCENESETTINGS_H

#include "settings.h"

// Every setting a scene is composed from back at its default. Tests set the
// ones they rely on: under Wine the settings live in the registry that parallel
// test processes share.
inline void Restore_Scene_Settings()
{
  FactorNumSuns.Restore_Default();
  FactorNumStars.Restore_Default();
  FactorNumNebulae.Restore_Default();
  SunColorEnum.Restore_Default();
  NebulaColorEnum.Restore_Default();
  CustomSunColor.Restore_Default();
  CustomNebulaColor.Restore_Default();
  ShowSunFlare.Restore_Default();
  DarkPatchesInNebulae.Restore_Default();
  SceneStyle.Restore_Default();
  FactorNumGalaxies.Restore_Default();
}

#endif
