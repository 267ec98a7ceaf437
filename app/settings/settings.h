/*
 * Shares the settings objects that settings.cpp constructs during static initialisation, so a
 * static initialiser in another source file cannot count on them being ready.
 */
#ifndef SETTINGS_H
#define SETTINGS_H

// Every persisted value of the program: one global object per registry value,
// named like the value it holds.

#include "registrybool.h"
#include "registryfloat.h"
#include "registryint.h"
#include "registrystring.h"

// Initialised from a literal, hence set before the constructors that take it run.
extern const char* const SKYLOOM_REGISTRY_KEY;

extern CRegistryBool ShowSunFlare;
extern CRegistryBool DarkPatchesInNebulae;
extern CRegistryBool LowSpecPc;
extern CRegistryFloat FactorNumSuns;
extern CRegistryFloat FactorNumStars;
extern CRegistryFloat FactorNumNebulae;
extern CRegistryInt TextureTimerEnum;
extern CRegistryInt SunColorEnum;
extern CRegistryInt NebulaColorEnum;
extern CRegistryInt CustomSunColor;
extern CRegistryInt CustomNebulaColor;
// Open_Configure stores the requested page here before the sheet runs, and
// Open_Configure_Where_Left reads it back when no sheet is open.
extern CRegistryInt CurrentConfigureSheet;
extern CRegistryInt VersionMajor;
extern CRegistryInt VersionMinor;
extern CRegistryInt UCA;
extern CRegistryInt UCC;
extern CRegistryString AppDir;
extern CRegistryString InstallerFilename;
extern CRegistryString CurrentLanguage;
extern CRegistryBool PerMonitor;
extern CRegistryInt LastChangeTime;
extern CRegistryInt HistorySize;
extern CRegistryInt SceneStyle;
extern CRegistryFloat FactorNumGalaxies;
extern CRegistryBool SkyAcrossMonitors;

#endif
