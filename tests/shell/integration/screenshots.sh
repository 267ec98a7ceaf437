#!/usr/bin/env bash
# What a user sees, in a virtual desktop with a taskbar: the red icon during a
# change, the new wallpaper with the welcome box, and the tray menu.
source "$(dirname "$0")/case.sh"
CASE_DESKTOP=1280x800
case_start screenshots 1280x800x24
set_app_dir
shots=$(artifact_dir)
bmp=$APP/skyloom.bmp

# The notification area: the right end of the taskbar. Found by listing, for
# FindWindow here often misses the taskbar.
taskbar_shown() {
  bar=$(ctl list | awk -F'\t' '$4 == "Shell_TrayWnd" && $3 == 1 { print $6; exit }')
  [ -n "$bar" ]
}
wait_until 30 taskbar_shown || fail "no taskbar"
IFS=, read -r _ bar_top bar_right bar_bottom <<<"$bar"
# The icon is the only one, at the right end, with a small border.
tray_area=24x$((bar_bottom - bar_top))+$((bar_right - 24))+$bar_top

# The taskbar shows the wallpaper through it, and the random picture can be red
# or blue there too: the icon is told by its own opaque pixels, colour for colour.
icons=$(dirname "$0")/../../../resources
for icon in idle:"$icons/idle.ico[1]" busy:"$icons/busy.ico"; do
  convert "${icon#*:}" -depth 8 txt:- |
    awk -v name="${icon%%:*}" 'NR > 1 { split($0, p, /[^0-9]+/)
      if (p[6] == 255) print name, p[1], p[2], p[3], p[4], p[5] }'
done >"$CASE_DIR/icon_pixels"
[ "$(grep -c '^busy ' "$CASE_DIR/icon_pixels")" -gt 100 ] || fail "no icon pixels"

# Prints which icon shows in the notification area, and how many of its pixels
# match there, as "busy 167" (of 167), "idle 160" or "none 0".
tray_icon() {
  convert "$1" -crop "$tray_area" +repage -depth 8 txt:- | icon_match
}
# The same straight from the screen: no file, a grab of the area alone.
tray_icon_now() {
  import -window root -display "$DISPLAY" -crop "$tray_area" +repage -depth 8 txt:- | icon_match
}
icon_match() {
  awk 'FNR == NR { icon[++n] = $1; ix[n] = $2; iy[n] = $3; ir[n] = $4; ig[n] = $5; ib[n] = $6; next }
      FNR > 1 { split($0, p, /[^0-9]+/); x = p[1]; y = p[2]
        if (x > w) w = x
        if (y > h) h = y
        r[x, y] = p[3]; g[x, y] = p[4]; b[x, y] = p[5] }
      function near(a, c) { return a - c < 24 && c - a < 24 }
      END { best = 0; which = "none"
        for (dx = 0; dx + 15 <= w; dx++) for (dy = 0; dy + 15 <= h; dy++) {
          delete hits
          for (i = 1; i <= n; i++) {
            x = dx + ix[i]; y = dy + iy[i]
            if (near(r[x, y], ir[i]) && near(g[x, y], ig[i]) && near(b[x, y], ib[i])) hits[icon[i]]++
          }
          for (k in hits) if (hits[k] > best) { best = hits[k]; which = k } }
      print which, best }' "$CASE_DIR/icon_pixels" -
}

shoot() {
  import -window root -display "$DISPLAY" "$1"
}

# shoot_change DONE...: looks at the notification area until the command DONE
# succeeds; the first time the red icon shows, the whole screen is shot.
shoot_change() {
  local n=0 seen
  until "$@" || [ $n -ge 1000 ]; do
    n=$((n + 1))
    seen=$(tray_icon_now)
    if [ -z "$busy_seen" ] && shows busy "$seen"; then
      busy_seen=${seen#* }
      shoot "$shots/tray_busy.png"
    fi
  done
  echo "busy icon during the change: ${busy_seen:-not seen} ($n looks)"
}
idle_shown() { shows idle "$(tray_icon_now)"; }
# shows ICON "WHICH HITS": the icon shows when nine in ten of its pixels are there.
shows() {
  local which hits
  read -r which hits <<<"$2"
  [ "$which" = "$1" ] && [ "$hits" -ge "$enough" ]
}
enough=$(($(grep -c '^busy ' "$CASE_DIR/icon_pixels") * 9 / 10))
busy_seen=
start_app -changewallpaper
shoot_change test -s "$bmp"

ctl wait '#32770' 'Skyloom - Astronomical Wallpaper Generator' 30000 vis >/dev/null || fail "no welcome box"
sleep 0.5
shoot "$shots/welcome_box.png"
seen=$(tray_icon "$shots/welcome_box.png")
echo "icon after the change: $seen"
shows idle "$seen" || fail "the icon is not blue again"
ctl dismiss 'Skyloom - Astronomical Wallpaper Generator' "$IDOK" 5000 >/dev/null

# On a loaded machine the first change can be over before the first shot. A
# process's first change is its slowest: the program is started again for one.
for try in 1 2 3; do
  [ -z "$busy_seen" ] || break
  echo "start $((try + 1)), for a change shot from its start"
  exit_app
  rm -f "$bmp"
  start_app -changewallpaper
  shoot_change test -s "$bmp"
done
[ -n "$busy_seen" ] || fail "the red icon was not seen during a change"
wait_until 30 idle_shown || fail "the icon is not blue after the changes"
hwnd=$(main_window)

# The menu opens at the cursor: put it on the icon.
ctl cursor 1240 788
ctl post "$hwnd" "$WM_TRAYICON" "$TRAY_ICON_ID" "$WM_RBUTTONDOWN"
menu=$(ctl waitmenu 5000) || fail "no tray menu"
sleep 0.5
shoot "$shots/tray_menu.png"
close_menu "$menu" || fail "the tray menu did not close"
convert "$bmp" "$shots/wallpaper_1280x800.png"
exit_app
