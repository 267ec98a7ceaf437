#!/usr/bin/env bash
# Every setting with a wrong type or out of range, and a program folder that
# cannot be written: the program keeps running and still changes the wallpaper.
source "$(dirname "$0")/case.sh"
case_start bad_settings
set_app_dir

note "wrong types and out-of-range values for the whole catalogue"
# DWORDs as texts or short binaries, texts as DWORDs, enumerations out of range;
# the deep field with a galaxy factor that is not a number.
cat >"$CASE_DIR/bad.reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Quillon\\Skyloom]
"ShowSunFlare"="yes"
"DarkPatchesInNebulae"=hex(4):01,02
"LowSpecPc"=dword:00000007
"FactorNumSuns"=dword:7fc00000
"FactorNumStars"=dword:c0000000
"FactorNumNebulae"="lots"
"TextureTimerEnum"=dword:00000009
"SunColorEnum"=dword:ffffffff
"NebulaColorEnum"=dword:00000005
"CustomSunColor"="white"
"CustomNebulaColor"=hex:01
"CurrentConfigureSheet"=dword:00000007
"VersionMajor"="two"
"VersionMinor"=hex(4):02
"UCA"="many"
"UCC"=dword:80000000
"AppDir"=dword:00000001
"InstallerFilename"=dword:00000002
"CurrentLanguage"=hex(1):41,00,42,00
"SceneStyle"=dword:00000001
"FactorNumGalaxies"=dword:7fc00000
REG
reg_import "$CASE_DIR/bad.reg" || fail "import failed"
start_app -changewallpaper
# UCA read as a wrong type counts as a first start, so the welcome box comes.
ctl dismiss 'Skyloom - Astronomical Wallpaper Generator' "$IDOK" 60000 >/dev/null || fail "no welcome box"
# Negative and NaN counts give an empty sky, which is still a wallpaper.
check_bmp "$APP/skyloom.bmp" 1024 768 black-ok
hwnd=$(main_window)
# The hourly schedule was replaced by 9 (treated as never) and LowSpecPc 7 is not continuous mode.
before=$(file_id "$APP/skyloom.bmp")
sleep 3
[ "$(file_id "$APP/skyloom.bmp")" = "$before" ] || fail "changes without being due"
ctl post "$hwnd" "$WM_COMMAND" "$ID_CHANGEWALLPAPER" 0
wait_file_change "$APP/skyloom.bmp" "$before" 60
[ -z "$(ctl boxes)" ] || fail "box: $(ctl boxes)"
exit_app

note "a program folder that cannot be written"
wine_reg delete "$KEY" /f
set_app_dir
rm -f "$APP/skyloom.bmp"
if ! chattr +i "$APP" 2>/dev/null; then
  echo "SKIP: cannot make the program folder read-only here"
  exit 77
fi
touch "$APP/probe" 2>/dev/null && fail "the folder is still writable"
start_app -changewallpaper
ctl dismiss 'Skyloom - Astronomical Wallpaper Generator' "$IDOK" 60000 >/dev/null || fail "no welcome box"
local_app_data=$(win_env LOCALAPPDATA)
fallback_unix=$(unix_path "$local_app_data\\Skyloom\\skyloom.bmp")
[ -s "$fallback_unix" ] || fail "no wallpaper in $fallback_unix"
check_bmp "$fallback_unix" 1024 768
[ ! -e "$APP/skyloom.bmp" ] || fail "a file appeared in the read-only folder"
wallpaper=$(reg_value 'HKCU\Control Panel\Desktop' Wallpaper)
[ "$wallpaper" = "$local_app_data\\Skyloom\\skyloom.bmp" ] || fail "wallpaper setting is '$wallpaper'"
# Leftovers of the write (temporary files) would pile up in the folder.
# (The History folder beside it holds the PNG copies of the pictures.)
leftovers=$(find "$(dirname "$fallback_unix")" -maxdepth 1 -type f ! -name skyloom.bmp | wc -l)
[ "$leftovers" = 0 ] || fail "temporary files left behind"
main_window >/dev/null
exit_app
chattr -i "$APP"
