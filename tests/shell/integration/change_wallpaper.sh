#!/usr/bin/env bash
# -CHANGEWALLPAPER in any case and anywhere: a BMP of the screen's size beside
# the program, installed as the wallpaper; the welcome box on the first start only.
source "$(dirname "$0")/case.sh"
case_start change_wallpaper 1366x768x24
set_app_dir
bmp=$APP/skyloom.bmp

note "first start: the change, then the welcome box"
start_app /quiet xx-ChangeWallPaperyy
# Wait for the box without dismissing it yet: the tray must stay shut while it is open.
ctl wait '#32770' 'Skyloom - Astronomical Wallpaper Generator' 60000 vis >/dev/null || fail "no welcome box"
[ -s "$bmp" ] || fail "the welcome box came before the wallpaper"
check_bmp "$bmp" 1366 768
[ "$(stat -c %s "$bmp")" = $((54 + 768 * 4100)) ] || fail "size is not 54 + 768 * 4100"
expect_value UCA "REG_DWORD 0x1"
wallpaper=$(reg_value 'HKCU\Control Panel\Desktop' Wallpaper)
[ "$wallpaper" = "$APP_WIN\\skyloom.bmp" ] || fail "wallpaper setting is '$wallpaper'"

hwnd=$(ctl find SkyloomWindowClass Skyloom)
ctl post "$hwnd" "$WM_TRAYICON" "$TRAY_ICON_ID" "$WM_LBUTTONDOWN" 
sleep 1
[ -z "$(ctl menu)" ] || fail "the tray menu opened while the welcome box was up"

text=$(ctl dismiss 'Skyloom - Astronomical Wallpaper Generator' "$IDOK" 5000) || fail "welcome box gone"
expected=$'Skyloom - Astronomical Wallpaper Generator\t''Thank you for installing Skyloom by Quillon !\nSkyloom creates stunning wallpaper images for your desktop.\n\nPlease take note of the SKY icon in the System Tray.\nWhenever Skyloom is creating an image, this SKY icon will change from blue to red.\nYou may click on the SKY icon to see a menu of options.\n\nEnjoy !'
[ "$text" = "$expected" ] || fail "welcome box reads: $text"
convert "$bmp" "$(artifact_dir)/wallpaper_1366x768.png"
exit_app

note "second start with the switch: a new picture, no welcome box"
before=$(file_id "$bmp")
start_app -CHANGEWALLPAPER
wait_file_change "$bmp" "$before" 60
main_window >/dev/null
sleep 2
[ -z "$(ctl boxes)" ] || fail "a box on the second start: $(ctl boxes)"
check_bmp "$bmp" 1366 768
expect_value UCA "REG_DWORD 0x2"
exit_app
