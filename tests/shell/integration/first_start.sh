#!/usr/bin/env bash
# First start with an empty hive: the whole catalogue with defaults and types;
# the first-start language from the locale, and later starts keep it.
source "$(dirname "$0")/case.sh"
case_start first_start

note "empty hive, no installation folder known"
start_app
main_window >/dev/null
expect_values <<'VALUES'
ShowSunFlare REG_DWORD 0x1
DarkPatchesInNebulae REG_DWORD 0x1
LowSpecPc REG_DWORD 0x0
FactorNumSuns REG_DWORD 0x3e19999a
FactorNumStars REG_DWORD 0x3eb33333
FactorNumNebulae REG_DWORD 0x3e6147ae
TextureTimerEnum REG_DWORD 0x2
SunColorEnum REG_DWORD 0x0
NebulaColorEnum REG_DWORD 0x2
CustomSunColor REG_DWORD 0xffffff
CustomNebulaColor REG_DWORD 0x660000
CurrentConfigureSheet REG_DWORD 0x0
VersionMajor REG_DWORD 0x2
VersionMinor REG_DWORD 0x2
UCA REG_DWORD 0x1
UCC REG_DWORD 0x0
AppDir REG_SZ
InstallerFilename REG_SZ
CurrentLanguage REG_SZ
PerMonitor REG_DWORD 0x1
LastChangeTime REG_DWORD 0x0
HistorySize REG_DWORD 0x1e
SceneStyle REG_DWORD 0x0
FactorNumGalaxies REG_DWORD 0x3e99999a
SkyAcrossMonitors REG_DWORD 0x0
VALUES
# Without an installation folder there are no language files: the key names show.
expect_value CurrentLanguage "REG_SZ"
count=$(settings_key | wc -l)
[ "$count" = 25 ] || fail "$count values instead of 25"
# No -changewallpaper: no welcome box, no wallpaper.
[ -z "$(ctl boxes)" ] || fail "unexpected box: $(ctl boxes)"
[ ! -e "$APP/skyloom.bmp" ] || fail "wallpaper written without being asked"
exit_app

note "German locale, German file installed: german"
wine_reg delete "$KEY" /f
set_app_dir
printf '[Text]\nT_EXIT=Beenden\nT_CONFIRMEXIT=Wirklich beenden?\n' >"$APP/text_german.ini"
reg_set_dword VersionMajor 7
APP_ENV=(LC_ALL=de_DE.UTF-8)
start_app
main_window >/dev/null
expect_value CurrentLanguage "REG_SZ german"
expect_value UCA "REG_DWORD 0x1"
expect_value VersionMajor "REG_DWORD 0x2"
exit_app $'Skyloom\tWirklich beenden?'

note "a later start under an English locale keeps german"
APP_ENV=(LC_ALL=C)
start_app
main_window >/dev/null
expect_value CurrentLanguage "REG_SZ german"
expect_value UCA "REG_DWORD 0x2"
exit_app

note "German locale without the German file: english"
wine_reg delete "$KEY" /f
rm "$APP/text_german.ini"
APP_ENV=(LC_ALL=de_DE.UTF-8)
set_app_dir
start_app
main_window >/dev/null
expect_value CurrentLanguage "REG_SZ english"
exit_app
