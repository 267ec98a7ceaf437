#!/usr/bin/env bash
# A 256-colour display: every change is refused (a beep), the wallpaper stays
# as it was, and the program carries on.
source "$(dirname "$0")/case.sh"
case_start depth8 1024x768x8
set_app_dir
[ "$(ctl screen)" = "1024 768 8" ] || fail "display is $(ctl screen)"
wine_reg add 'HKCU\Control Panel\Desktop' /v Wallpaper /d 'C:\before.bmp' /f

start_app -changewallpaper
# The welcome box still follows the first start's (refused) change.
ctl dismiss 'Skyloom - Astronomical Wallpaper Generator' "$IDOK" 30000 >/dev/null || fail "no welcome box"
hwnd=$(main_window)
ctl post "$hwnd" "$WM_COMMAND" "$ID_CHANGEWALLPAPER" 0
sleep 2
[ ! -e "$APP/skyloom.bmp" ] || fail "a wallpaper was rendered at 8 bits per pixel"
wallpaper=$(reg_value 'HKCU\Control Panel\Desktop' Wallpaper)
[ "$wallpaper" = 'C:\before.bmp' ] || fail "wallpaper setting changed to '$wallpaper'"
# Not left busy: the menu still opens.
ctl post "$hwnd" "$WM_TRAYICON" "$TRAY_ICON_ID" "$WM_RBUTTONDOWN"
menu=$(ctl waitmenu 5000) || fail "no menu after a refused change"
close_menu "$menu" || fail "the tray menu did not close"
exit_app
