#include "settings.h"

#include "skyloomversion.h"

const char* const SKYLOOM_REGISTRY_KEY = "Software\\Quillon\\Skyloom";

// Constructed in this order during static initialisation; each loads its value
// and writes it when it is missing or mistyped, so a first start leaves the
// whole catalogue behind.
CRegistryBool ShowSunFlare(SKYLOOM_REGISTRY_KEY, "ShowSunFlare", true);
CRegistryBool DarkPatchesInNebulae(SKYLOOM_REGISTRY_KEY, "DarkPatchesInNebulae", true);
CRegistryBool LowSpecPc(SKYLOOM_REGISTRY_KEY, "LowSpecPc", false);
CRegistryFloat FactorNumSuns(SKYLOOM_REGISTRY_KEY, "FactorNumSuns", 0.15f);
CRegistryFloat FactorNumStars(SKYLOOM_REGISTRY_KEY, "FactorNumStars", 0.35f);
CRegistryFloat FactorNumNebulae(SKYLOOM_REGISTRY_KEY, "FactorNumNebulae", 0.22f);
CRegistryInt TextureTimerEnum(SKYLOOM_REGISTRY_KEY, "TextureTimerEnum", 2);
CRegistryInt SunColorEnum(SKYLOOM_REGISTRY_KEY, "SunColorEnum", 0);
CRegistryInt NebulaColorEnum(SKYLOOM_REGISTRY_KEY, "NebulaColorEnum", 2);
CRegistryInt CustomSunColor(SKYLOOM_REGISTRY_KEY, "CustomSunColor", 0xFFFFFF);
CRegistryInt CustomNebulaColor(SKYLOOM_REGISTRY_KEY, "CustomNebulaColor", 0x660000);
CRegistryInt CurrentConfigureSheet(SKYLOOM_REGISTRY_KEY, "CurrentConfigureSheet", 0);
CRegistryInt VersionMajor(SKYLOOM_REGISTRY_KEY, "VersionMajor", SKYLOOM_VERSION_MAJOR);
CRegistryInt VersionMinor(SKYLOOM_REGISTRY_KEY, "VersionMinor", SKYLOOM_VERSION_MINOR);
CRegistryInt UCA(SKYLOOM_REGISTRY_KEY, "UCA", 0);
CRegistryInt UCC(SKYLOOM_REGISTRY_KEY, "UCC", 0);
CRegistryString AppDir(SKYLOOM_REGISTRY_KEY, "AppDir", "");
CRegistryString InstallerFilename(SKYLOOM_REGISTRY_KEY, "InstallerFilename", "");
CRegistryString CurrentLanguage(SKYLOOM_REGISTRY_KEY, "CurrentLanguage", "english");
// With more than one monitor, one scene per monitor in one picture of the whole desktop.
CRegistryBool PerMonitor(SKYLOOM_REGISTRY_KEY, "PerMonitor", true);
// Wall-clock time of the last finished change, seconds since 1970 (read unsigned);
// 0 until the first change.
CRegistryInt LastChangeTime(SKYLOOM_REGISTRY_KEY, "LastChangeTime", 0);
// How many pictures the History folder keeps; 0 turns it off, values out of
// range mean the default.
CRegistryInt HistorySize(SKYLOOM_REGISTRY_KEY, "HistorySize", 30);
// The look: 0 classic, 1 deep field, 2 telescope; any other value means classic.
CRegistryInt SceneStyle(SKYLOOM_REGISTRY_KEY, "SceneStyle", 0);
// How many galaxies a deep field gets, 0 to 1; values out of range mean the default.
CRegistryFloat FactorNumGalaxies(SKYLOOM_REGISTRY_KEY, "FactorNumGalaxies", 0.3f);
// With the telescope look and several monitors, one continuous sky across them
// all instead of a scene per monitor; only 1 turns it on.
CRegistryBool SkyAcrossMonitors(SKYLOOM_REGISTRY_KEY, "SkyAcrossMonitors", false);
