#!/usr/bin/env bash
# A 16-bit display: the change runs and the file is still 24 bits per pixel.
source "$(dirname "$0")/case.sh"
case_start depth16 1024x768x16
set_app_dir
wine reg add "$KEY" /v UCA /t REG_DWORD /d 5 /f >/dev/null 2>&1
[ "$(ctl screen)" = "1024 768 16" ] || fail "display is $(ctl screen)"
start_app -changewallpaper
wait_file_change "$APP/skyloom.bmp" none 60
check_bmp "$APP/skyloom.bmp" 1024 768
main_window >/dev/null
[ -z "$(ctl boxes)" ] || fail "box: $(ctl boxes)"
exit_app
