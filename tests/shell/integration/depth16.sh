#!/usr/bin/env bash
# A 16-bit display: the change runs and the file is still 24 bits per pixel.
source "$(dirname "$0")/case.sh"
case_start depth16 1024x768x16
set_app_dir
reg_set_dword UCA 5
[ "$(ctl screen)" = "1024 768 16" ] || fail "display is $(ctl screen)"
start_app -changewallpaper
wait_file_change "$APP/skyloom.bmp" none 60
check_bmp "$APP/skyloom.bmp" 1024 768
main_window >/dev/null
[ -z "$(ctl boxes)" ] || fail "box: $(ctl boxes)"
exit_app
