#!/usr/bin/env bash
# One sky across two monitors with the real skyloom.exe: the telescope look
# and SkyAcrossMonitors 1 on a desk of a landscape monitor and a portrait one
# beside it. A change makes one picture whose monitors show one continuous sky
# (the gas alone here, so a seam would show against the steps beside the shared
# edge); its History picture says so and the native renderer draws it again
# from its "Render" text within the last-bit bound; Previous gives it the span
# style on this desk; SkyAcrossMonitors 7 means a scene per monitor again.
source "$(dirname "$0")/case.sh"
command -v Xorg >/dev/null && [ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ] || {
  echo "SKIP: Xorg with the dummy video driver is missing"
  exit 77
}
[ -x "${NATIVE_RENDER:-}" ] || fail "no native command-line renderer at '${NATIVE_RENDER:-}' (build the native tree)"
case_start one_sky "1024x768@600,0 600x800@0,0"
set_app_dir
reg_set_dword UCA 5
DESKTOP_KEY='HKCU\Control Panel\Desktop'
wine_reg add "$DESKTOP_KEY" /v WallpaperStyle /d 2 /f
reg_set_dword SceneStyle 2
reg_set_dword SkyAcrossMonitors 1
# Gas, dust and galaxies only: factors as their float bits, stars 0, nebulae 1.
reg_set_dword FactorNumStars 0
reg_set_dword FactorNumSuns 0
reg_set_dword FactorNumNebulae 1065353216
bmp=$APP/skyloom.bmp
shots=$(artifact_dir)
png_texts=$winetest_root/tests/render/cli/png_texts.py
seam=$winetest_root/tests/linux/seam.py
history=$WINEPREFIX/drive_c/users/$(whoami)/AppData/Local/Skyloom/History
PATTERN='^skyloom-[0-9]{8}-[0-9]{6}-[0-9]+(-[0-9]+)?\.png$'

pictures() {
  ls "$history" 2>/dev/null | grep -E "$PATTERN" |
    awk -F'[-.]' '{ print $2 $3, (NF == 6 ? $5 : 1), $0 }' | sort -k1,1 -k2,2n | cut -d' ' -f3 || true
}
newest() { pictures | tail -n 1; }
newest_changed() { [ "$(newest)" != "$NEWEST_BEFORE" ]; }
text_of() { "$png_texts" "$1" | awk -v k="$2" 'index($0, k "=") == 1 { print substr($0, length(k) + 2) }'; }
style() { reg_value "$DESKTOP_KEY" WallpaperStyle; }
style_is() { [ "$(style)" = "$1" ]; }
hwnd_now() { ctl find SkyloomWindowClass Skyloom; }
send_command() { ctl post "$(hwnd_now)" "$WM_COMMAND" "$1" 0; }

change() {
  local before
  before=$(file_id "$bmp")
  NEWEST_BEFORE=$(newest)
  send_command "$ID_CHANGEWALLPAPER"
  wait_file_change "$bmp" "$before" 120
  wait_until 30 newest_changed || fail "the change left no history picture"
}

# previous: the menu's Previous, and the new wallpaper file.
previous() {
  local before
  before=$(file_id "$bmp")
  send_command "$ID_PREVIOUSWALLPAPER"
  wait_file_change "$bmp" "$before" 30
}

# alike A B WIDTH: two pictures (PNG or BMP) of one size differ in at most 1
# pixel of 1000, each channel by at most 2, except a lone pixel that the other
# rasteriser put one pixel away (a star on a pixel edge, blended a little
# differently there): its value is found within 16 in the other picture's
# neighbouring pixels.
alike() {
  convert "$1" -depth 8 "rgb:$CASE_DIR/a.rgb" && convert "$2" -depth 8 "rgb:$CASE_DIR/b.rgb" ||
    return 1
  python3 - "$CASE_DIR/a.rgb" "$CASE_DIR/b.rgb" "$3" <<'PY'
import sys
a, b = (open(p, 'rb').read() for p in sys.argv[1:3])
width = int(sys.argv[3])
if len(a) != len(b):
    sys.exit(f"sizes differ: {len(a)} and {len(b)} bytes")
pixels = len(a) // 3
height = pixels // width
def at(data, x, y):
    return data[3 * (y * width + x):3 * (y * width + x) + 3]
def near(p, q, within=2):
    return max(abs(x - y) for x, y in zip(p, q)) <= within
def found_nearby(value, other, x, y):
    return any(near(value, at(other, x + dx, y + dy), 16)
               for dy in (-1, 0, 1) for dx in (-1, 0, 1)
               if 0 <= x + dx < width and 0 <= y + dy < height)
differing = moved = most = 0
unexplained = []
for i in range(0, len(a), 3):
    p, q = a[i:i + 3], b[i:i + 3]
    if p == q:
        continue
    differing += 1
    if near(p, q):
        most = max(most, *(abs(x - y) for x, y in zip(p, q)))
        continue
    x, y = (i // 3) % width, (i // 3) // width
    if found_nearby(p, b, x, y) and found_nearby(q, a, x, y):
        moved += 1
    else:
        unexplained.append((x, y, tuple(p), tuple(q)))
said = (f"{differing} of {pixels} pixels differ: {differing - moved - len(unexplained)} by up to "
        f"{most}, {moved} drawn one pixel away")
if differing * 1000 > pixels or unexplained:
    sys.exit(f"{said}; differing otherwise: {unexplained[:5]}")
print(said)
PY
}

# redraw NAME: the native renderer draws the History picture again from its
# "Render" text; it must be alike.
redraw() {
  local path=$history/$1 options
  options=$(text_of "$path" Render)
  echo "Render: $options"
  # shellcheck disable=SC2086
  "$NATIVE_RENDER" $options --quiet --out "$CASE_DIR/redrawn.png" || fail "$1: the renderer refused '$options'"
  alike "$path" "$CASE_DIR/redrawn.png" "$(text_of "$path" Width)" || fail "$1: the redrawn picture differs"
}

start_app
main_window >/dev/null

note "one sky across both monitors: one seed for both, the sky continuing across the edge"
change
sky=$(newest)
wait_until 30 style_is 22 || fail "style is $(style)"
check_bmp "$bmp" 1624 800
[ "$(text_of "$history/$sky" Projection)" = one-sky ] || fail "Projection text '$(text_of "$history/$sky" Projection)'"
layout=$(text_of "$history/$sky" Layout)
seed=$(text_of "$history/$sky" Seed)
echo "$sky: Layout $layout"
grep -qE "^1024x768\+600\+0:$seed:([0-9]+),600x800\+0\+0:$seed:[0-9]+$" <<<"$layout" || fail "Layout '$layout'"
grep -q -- '--one-sky' <<<"$(text_of "$history/$sky" Render)" || fail "no --one-sky in the Render text"
# The rows both monitors show: 0 to 767, the edge at x = 600.
ratio=$(python3 "$seam" "$bmp" 600 0 768 1.5) || fail "a seam at the monitors' edge: $ratio"
echo "steps across the edge against beside it: $ratio"
redraw "$sky"
cp "$history/$sky" "$shots/one_sky.png"
cp "$CASE_DIR/redrawn.png" "$shots/one_sky_redrawn.png"

note "a second one sky, then Previous: the first again, spanned on this desk"
change
[ "$(newest)" != "$sky" ] || fail "no second picture"
previous
wait_until 30 style_is 22 || fail "style is $(style) after Previous"
cmp -s <(convert "$bmp" -depth 8 rgb:-) <(convert "$history/$sky" -depth 8 rgb:-) ||
  fail "the wallpaper is not the first one-sky picture"

note "SkyAcrossMonitors 7 means off: a scene per monitor, which do not continue"
reg_set_dword SkyAcrossMonitors 7
change
single=$(newest)
[ -z "$(text_of "$history/$single" Projection)" ] || fail "a one-sky text with SkyAcrossMonitors 7"
ratio=$(python3 "$seam" "$bmp" 600 0 768 1.5) && fail "two scenes that continue each other ($ratio)"
echo "steps across the edge of two scenes: $ratio"
exit_app
