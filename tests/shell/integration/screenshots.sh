#!/usr/bin/env bash
# What a user sees, in a virtual desktop with a taskbar: the red icon during a
# change, the new wallpaper with the welcome box, and the tray menu.
source "$(dirname "$0")/case.sh"
CASE_DESKTOP=1280x800
case_start screenshots 1280x800x24
set_app_dir
shots=$(artifact_dir)
bmp=$APP/skyloom.bmp

# Counts pixels of the notification area (bottom right of the taskbar) that are
# mostly red, or mostly blue.
tray_colours() {
  convert "$1" -crop 160x30+1120+770 +repage txt:- |
    awk -F'[(),]' 'NR > 1 { r = $7; g = $8; b = $9
      if (r > 150 && g < 110 && b < 110) red++
      if (b > 150 && r < 110) blue++ }
      END { print red + 0, blue + 0 }'
}

shoot() {
  import -window root -display "$DISPLAY" "$1"
}

start_app -changewallpaper
main_window >/dev/null
busy_red=0
n=0
while [ ! -s "$bmp" ] && [ $n -lt 200 ]; do
  n=$((n + 1))
  shoot "$CASE_DIR/busy_$n.png"
  set -- $(tray_colours "$CASE_DIR/busy_$n.png")
  if [ "$1" -gt 8 ]; then
    busy_red=$1
    cp "$CASE_DIR/busy_$n.png" "$shots/tray_busy.png"
  fi
done
echo "red tray pixels during the change: $busy_red ($n shots)"
[ "$busy_red" -gt 8 ] || fail "the red icon was not seen during the change"

ctl wait '#32770' 'Skyloom - Astronomical Wallpaper Generator' 30000 vis >/dev/null || fail "no welcome box"
sleep 0.5
shoot "$shots/welcome_box.png"
set -- $(tray_colours "$shots/welcome_box.png")
echo "tray pixels after the change: red $1 blue $2"
[ "$1" -le 8 ] && [ "$2" -gt 8 ] || fail "the icon is not blue again"
ctl dismiss 'Skyloom - Astronomical Wallpaper Generator' "$IDOK" 5000 >/dev/null

# The menu opens at the cursor: put it on the icon.
hwnd=$(ctl find SkyloomWindowClass Skyloom)
ctl cursor 1240 788
ctl post "$hwnd" "$WM_TRAYICON" "$TRAY_ICON_ID" "$WM_RBUTTONDOWN"
menu=$(ctl waitmenu 5000) || fail "no tray menu"
sleep 0.5
shoot "$shots/tray_menu.png"
ctl key "$menu" "$VK_ESCAPE"
convert "$bmp" "$shots/wallpaper_1280x800.png"
exit_app
