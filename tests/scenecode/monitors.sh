#!/usr/bin/env bash
# A scene code on two monitors: the code's scene composed for each monitor in
# one picture of the whole desktop, installed with the span style, as a change
# with one scene per monitor would put it; here it comes with "-CODE" at the
# start, before any change made a layout.
source "$(dirname "$0")/../shell/integration/case.sh"
command -v Xorg >/dev/null && [ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ] || {
  echo "SKIP: Xorg with the dummy video driver is missing"
  exit 77
}
case_start scenecode_monitors "640x400@0,0 640x400@640,0"
set_app_dir
reg_set_dword UCA 5
source "$(dirname "$0")/history.sh"
need_native_renderer

code=$("$NATIVE_RENDER" --seed 99 --hour 9 --size 640x400 --print-code --quiet --out "$CASE_DIR/native.bmp" |
  sed -n 's/^code //p')
start_app -CODE "$code"
main_window >/dev/null
wait_until 90 test -s "$bmp" || fail "-CODE drew nothing"
sleep 1
read -r width height < <(identify -format '%w %h\n' "$bmp")
[ "${width}x$height" = 1280x400 ] || fail "the picture is ${width}x$height, not the whole desktop"
[ "$(reg_value 'HKCU\Control Panel\Desktop' WallpaperStyle)" = 22 ] || fail "not installed with the span style"
convert "$bmp" -crop 640x400+0+0 +repage "$CASE_DIR/left.png"
convert "$bmp" -crop 640x400+640+0 +repage "$CASE_DIR/right.png"
d=$(compare -metric AE "$CASE_DIR/left.png" "$CASE_DIR/right.png" null: 2>&1 || true)
[ "$d" = 0 ] || fail "the two monitors show different scenes ($d pixels)"
d=$(compare -metric AE "$CASE_DIR/left.png" "$CASE_DIR/native.bmp" null: 2>&1 || true)
echo "each monitor against the native render of the code: $d of $((640 * 400)) pixels differ"
[ "$d" -le $((640 * 400 / 100)) ] || fail "a monitor's scene is not the code's ($d pixels)"
convert "$bmp" "$shots/scenecode_two_monitors.png"
exit_app
