#!/usr/bin/env bash
# Two monitors side by side (Xorg's dummy driver joined by Xinerama): one scene
# per monitor in one picture of the whole desktop, installed with the span
# style; a portrait monitor left of the primary gives negative coordinates.
# PerMonitor 0 brings back the single picture of the primary screen.
source "$(dirname "$0")/case.sh"
command -v Xorg >/dev/null && [ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ] || {
  echo "SKIP: Xorg with the dummy video driver is missing"
  exit 77
}
case_start multimonitor "1024x768@600,0 600x800@0,0"
set_app_dir
DESKTOP_KEY='HKCU\Control Panel\Desktop'
reg_set_dword UCA 5
# A style of the user's, which the span style replaces.
wine_reg add "$DESKTOP_KEY" /v WallpaperStyle /d 2 /f
bmp=$APP/skyloom.bmp
shots=$(artifact_dir)

desktop_value() {
  reg_value "$DESKTOP_KEY" "$1"
}

# check_scenes PATH "L T W H" ...: every monitor's rectangle (picture
# coordinates) holds a whole scene, with stars in each corner quarter, and
# the picture is black outside all of them.
check_scenes() {
  python3 - "$@" <<'PY' || fail "the picture is not one scene per monitor"
import struct, sys
data = open(sys.argv[1], 'rb').read()
w, h = struct.unpack_from('<ii', data, 18)
stride = (3 * w + 3) // 4 * 4
rects = [tuple(map(int, r.split())) for r in sys.argv[2:]]
def lit(x, y):
    o = 54 + (h - 1 - y) * stride + 3 * x
    return data[o] | data[o + 1] | data[o + 2]
for (l, t, rw, rh) in rects:
    for cx, cy in ((l, t), (l + rw * 3 // 4, t), (l, t + rh * 3 // 4), (l + rw * 3 // 4, t + rh * 3 // 4)):
        assert any(lit(x, y) for y in range(cy, cy + rh // 4) for x in range(cx, cx + rw // 4)), \
            f"no star in the corner at {cx},{cy} of {l},{t} {rw}x{rh}"
outside = 0
for y in range(h):
    for x in range(w):
        if not any(l <= x < l + rw and t <= y < t + rh for (l, t, rw, rh) in rects):
            outside += 1
            assert not lit(x, y), f"lit outside the monitors at {x},{y}"
print(f"{len(rects)} scenes, {outside} black pixels outside them")
PY
}

note "Wine sees two monitors, the primary at 0,0 and the portrait one left of it"
monitors=$(ctl monitors | sort)
echo "$monitors"
[ "$monitors" = $'-600 0 600 800 0\n0 0 1024 768 1' ] || fail "monitors: $monitors"

note "one picture of 1624 x 800, a scene per monitor, span style"
start_app -changewallpaper
main_window >/dev/null
wait_until 120 test -s "$bmp" || fail "no picture"
# The program is still busy until it has installed the picture.
style_is() { [ "$(desktop_value WallpaperStyle)" = "$1" ]; }
wait_until 60 style_is 22 || fail "style is $(desktop_value WallpaperStyle)"
check_bmp "$bmp" 1624 800
check_scenes "$bmp" "0 0 600 800" "600 0 1024 768"
[ "$(desktop_value TileWallpaper)" = 0 ] || fail "TileWallpaper is $(desktop_value TileWallpaper)"
convert "$bmp" "$shots/two_monitors_wallpaper.png"
exit_app

note "a virtual desktop over both monitors shows the installed picture"
"$WINE" explorer /desktop=shell,1624x800 </dev/null >/dev/null 2>&1 &
explorer_pid=$!
ctl wait Shell_TrayWnd - 30000 >/dev/null || true
sleep 3
import -window root -display "$DISPLAY" "$shots/two_monitors_desktop.png"
kill "$explorer_pid" 2>/dev/null || true
"$WINESERVER" -k >/dev/null 2>&1 || true
"$WINESERVER" -w >/dev/null 2>&1 || true
"$WINESERVER" -p </dev/null >/dev/null 2>&1
# The window driver went with the server.
ctl_batch_start

note "PerMonitor 0: the primary screen's picture, and no span of it"
reg_set_dword PerMonitor 0
before=$(file_id "$bmp")
start_app -changewallpaper
wait_file_change "$bmp" "$before" 120
main_window >/dev/null
wait_until 60 style_is 10 || fail "style is $(desktop_value WallpaperStyle)"
check_bmp "$bmp" 1024 768
exit_app
