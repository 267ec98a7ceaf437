#!/usr/bin/env bash
# Span pictures in the history with the real skyloom.exe on two monitors side
# by side (the left one portrait). The newest History picture, span or single,
# is drawn again by the native renderer from its "Render" text within the
# rasterisers' last bits. PerMonitor edited in the registry while the program
# runs counts from the next change. Previous installs a span picture with the
# span style on the monitors it was made for and with the single style after
# the layout changed. Left-over temporary files of ours go at a start; a
# lying, garbled, three-monitor or huge History picture is skipped or
# installed as a single picture, never a crash.
source "$(dirname "$0")/case.sh"
command -v Xorg >/dev/null && [ -f /usr/lib/xorg/modules/drivers/dummy_drv.so ] || {
  echo "SKIP: Xorg with the dummy video driver is missing"
  exit 77
}
[ -x "${NATIVE_RENDER:-}" ] || fail "no native command-line renderer at '${NATIVE_RENDER:-}' (build the native tree)"
case_start span_history "1024x768@600,0 600x800@0,0"
set_app_dir
reg_set_dword UCA 5
source "$(dirname "$0")/span_case.sh"

start_app
main_window >/dev/null

note "two monitors: a span picture in History names both scenes; the renderer draws it again"
change
span=$(newest)
wait_until 30 style_is 22 || fail "style is $(style)"
layout=$(text_of "$history/$span" Layout)
echo "$span: Layout $layout"
# The primary first, its seed in the name.
seed=$(sed -E 's/^skyloom-[0-9]{8}-[0-9]{6}-([0-9]+)(-[0-9]+)?\.png$/\1/' <<<"$span")
grep -qE "^1024x768\+600\+0:$seed:[0-9]+,600x800\+0\+0:[0-9]+:[0-9]+$" <<<"$layout" || fail "Layout '$layout'"
[ "$(text_of "$history/$span" Seed)" = "$seed" ] || fail "Seed text"
[ "$(text_of "$history/$span" Width)x$(text_of "$history/$span" Height)" = 1624x800 ] || fail "size texts"
redraw "$span"
cp "$history/$span" "$shots/span_history_span.png"
cp "$CASE_DIR/redrawn.png" "$shots/span_history_span_redrawn.png"

note "PerMonitor 0 in the registry while running: the next picture is the primary screen's"
reg_set_dword PerMonitor 0
change
single=$(newest)
wait_until 30 style_is 10 || fail "style is $(style) after a single picture"
check_bmp "$bmp" 1024 768
[ -z "$(text_of "$history/$single" Layout)" ] || fail "a single picture with a Layout text"
redraw "$single"

note "Previous: the span picture with the span style again"
previous
wait_until 30 style_is 22 || fail "style is $(style) after Previous of the span picture"
cmp -s <(convert "$bmp" -depth 8 rgb:-) <(convert "$history/$span" -depth 8 rgb:-) ||
  fail "the wallpaper is not the span picture"
check_bmp "$bmp" 1624 800
exit_app

note "one monitor now; what a killed change left in History goes at the start"
echo leftover >"$history/skyloom-20000101-000009-1.png.tmp"
echo notes >"$history/notes.png.tmp"
"$WINESERVER" -k >/dev/null 2>&1 || true
"$WINESERVER" -w >/dev/null 2>&1 || true
kill "$WINE_ENV_XVFB_PID" 2>/dev/null || true
wait "$WINE_ENV_XVFB_PID" 2>/dev/null || true
wine_display_start "1024x768@0,0" || fail "no second display"
"$WINESERVER" -p </dev/null >/dev/null 2>&1
ctl_batch_start
[ "$(ctl monitors)" = "0 0 1024 768 1" ] || fail "monitors: $(ctl monitors)"
start_app
main_window >/dev/null
wait_until 30 test ! -e "$history/skyloom-20000101-000009-1.png.tmp" || fail "our temporary file stayed"
[ -s "$history/notes.png.tmp" ] || fail "a file of another pattern was removed"

note "Previous of the span picture on one monitor: the single style"
# Nothing made since the start: the newest (single) counts as shown.
previous
check_bmp "$bmp" 1624 800
wait_until 30 style_is 10 || fail "style is $(style): a span over another desk"

note "planted pictures: a lying text length, a garbled layout, three monitors, a huge one"
"$NATIVE_RENDER" --layout 300x200+0+0:5:12,300x200+300+0:6:12,300x200+600+0:7:12 --quiet \
  --out "$history/skyloom-20000101-000001-5.png" || fail "three-monitor picture"
"$NATIVE_RENDER" --seed 8 --size 320x240 --hour 3 --quiet --out "$CASE_DIR/garbled.png" || fail "render"
python3 - "$CASE_DIR/garbled.png" "$history" <<'PY' || fail "cannot plant the pictures"
import struct, sys, zlib
source, history = sys.argv[1], sys.argv[2]
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)
data = open(source, 'rb').read()
# The garbled one: its own pixels and seed, a Layout text edited into nonsense.
# The file's own IEND, the last: its thumbnail chunk holds a PNG of its own.
at = data.rindex(b'IEND') - 4
open(f'{history}/skyloom-20000101-000002-8.png', 'wb').write(
    data[:at] + chunk(b'tEXt', b'Layout\0' + b'3x+-,,9:zz') + data[at:])
# The lying one: 2.5 KB whose first text chunk claims 0x7FFFFFFF bytes.
lying = data[:33] + struct.pack('>I', 0x7FFFFFFF) + b'tEXtSeed\0' + b'9' * 2500
open(f'{history}/skyloom-20000101-000003-9.png', 'wb').write(lying)
# The huge one: 16384 x 16384 black pixels in under a megabyte, a good PNG
# with the Seed text of its name.
header = data[:8] + chunk(b'IHDR', struct.pack('>IIBBBBB', 16384, 16384, 8, 2, 0, 0, 0))
packer = zlib.compressobj(9)
row = b'\0' * (16384 * 3 + 1)
idat = b''.join(packer.compress(row) for _ in range(16384)) + packer.flush()
open(f'{history}/skyloom-20000101-000004-10.png', 'wb').write(
    header + chunk(b'tEXt', b'Seed\x0010') + chunk(b'IDAT', idat) + chunk(b'IEND', b''))
PY
ls -l "$history"
# Shown now: the span picture; older than it the planted ones, newest first.
start=$(date +%s%N)
previous
took=$(( ($(date +%s%N) - start) / 1000000 ))
echo "Previous over the huge and the lying picture to the garbled one: $took ms"
# The old reader took 19 s over the lying picture alone.
[ "$took" -lt 10000 ] || fail "Previous took $took ms"
check_bmp "$bmp" 320 240
style_is 10 || fail "style $(style) for the garbled picture"
previous
check_bmp "$bmp" 900 200
style_is 10 || fail "style $(style) for a three-monitor picture on one monitor"
before=$(file_id "$bmp")
send_command "$ID_PREVIOUSWALLPAPER"
sleep 3
[ "$(file_id "$bmp")" = "$before" ] || fail "Previous with nothing older changed the wallpaper"
hwnd_now >/dev/null || fail "the program ended"
exit_app
