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
source "$(dirname "$0")/span_case.sh"
reg_set_dword SceneStyle 2
reg_set_dword SkyAcrossMonitors 1
# Gas, dust and galaxies only: factors as their float bits, stars 0, nebulae 1.
reg_set_dword FactorNumStars 0
reg_set_dword FactorNumSuns 0
reg_set_dword FactorNumNebulae 1065353216
seam=$winetest_root/tests/linux/seam.py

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
