#!/usr/bin/env bash
# The History window with the real skyloom.exe: five changes, then the window
# lists them newest first with the desktop's picture marked; End and Enter
# install the oldest (the wallpaper file is that picture), Right and Del move
# the second to the Recycle Bin, Ctrl+C copies the selected picture's code,
# Keep copies it, Esc closes and nothing changes. Damaged, empty, huge and
# foreign files show as such; a change while it is open adds its picture; a
# file deleted by hand leaves it; the language and the display change while
# it is open; a second start with -HISTORY opens it; HistorySize 0 opens
# nothing. 100 pictures at 4K fill it from their stored thumbnails while every
# probe is answered, and older ones without a thumbnail are decoded whole.
# Screenshots at 100 % and 150 % in English and German.
source "$(dirname "$0")/case.sh"
case_start history_window 1280x720x24
set_app_dir
cp "$DATA_DIR/text_german.ini" "$APP/"
shots=$(artifact_dir)
bmp=$APP/skyloom.bmp
png_texts=$winetest_root/tests/render/cli/png_texts.py
[ -x "${NATIVE_RENDER:-}" ] || fail "no native command-line renderer at '${NATIVE_RENDER:-}' (build the native tree)"

user_dir=$WINEPREFIX/drive_c/users/$(whoami)
rm -f "$user_dir/Pictures"
mkdir -p "$user_dir/Pictures"
kept=$user_dir/Pictures/Skyloom
history=$user_dir/AppData/Local/Skyloom/History
# Wine's Recycle Bin is the freedesktop trash of the data folder it is given,
# which must exist.
export XDG_DATA_HOME=$CASE_DIR/xdg
trash=$XDG_DATA_HOME/Trash/files
mkdir -p "$XDG_DATA_HOME"
APP_ENV=(XDG_DATA_HOME="$XDG_DATA_HOME")
case_cleanup() { chattr -i "$kept" 2>/dev/null; }
PATTERN='^skyloom-[0-9]{8}-[0-9]{6}-[0-9]+(-[0-9]+)?\.png$'

# Our pictures, newest first, as the window orders them.
pictures() {
  ls "$history" 2>/dev/null | grep -E "$PATTERN" |
    awk -F'[-.]' '{ print $2 $3, (NF == 6 ? $5 : 1), $0 }' | sort -k1,1r -k2,2nr | cut -d' ' -f3 || true
}
count() { pictures | wc -l; }
text_of() { "$png_texts" "$1" | awk -v k="$2" 'index($0, k "=") == 1 { print substr($0, length(k) + 2) }'; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
hwnd_now() { ctl find SkyloomWindowClass Skyloom; }

change() {
  local before_bmp before_count
  before_bmp=$(file_id "$bmp")
  before_count=$(count)
  ctl post "$(hwnd_now)" "$WM_COMMAND" "$ID_CHANGEWALLPAPER" 0
  wait_file_change "$bmp" "$before_bmp" 90
  grew() { [ "$(count)" -gt "$before_count" ]; }
  wait_until 30 grew || return 1
}

open_window() {
  ctl post "$(hwnd_now)" "$WM_COMMAND" "$ID_HISTORY" 0
  win=$(ctl wait SkyloomHistoryClass - 20000 vis) || fail "no History window"
  list=$(ctl item "$win" "$IDC_HISTORY_LIST") || fail "the window has no picture list"
}
query() { ctl send "$win" "$WM_HISTORY_QUERY" "$1" 0; }
listed() { query 0; }
read_count() { query 1; }
selected() { query 2; }
item() { ctl send "$win" "$WM_HISTORY_ITEM" "$1" 0; }
all_read() { [ "$(read_count)" = "$(listed)" ] && [ "$(listed)" -gt 0 ]; }
selected_is() { [ "$(selected)" = "$1" ]; }
listed_is() { [ "$(listed)" = "$1" ]; }
# key VK: typed on the list, as a keyboard would.
key() { ctl key "$list" "$1"; }

start_app
main_window >/dev/null

note "five changes, then the window: newest first, the newest on the desktop"
for n in 1 2 3 4 5; do
  change || fail "change $n left no History picture"
done
mapfile -t five < <(pictures)
[ "${#five[@]}" = 5 ] || fail "${#five[@]} pictures after five changes"
open_window
title=$(ctl list | awk -F'\t' '$4 == "SkyloomHistoryClass" { print $5 }')
[ "$title" = "Skyloom history" ] || fail "the window is titled '$title'"
wait_until 30 all_read || fail "only $(read_count) of $(listed) thumbnails after 30 s"
[ "$(listed)" = 5 ] || fail "the window lists $(listed) pictures"
[ "$(item 0)" = 5 ] || fail "the newest is not shown and marked: state $(item 0)"
for i in 1 2 3 4; do
  [ "$(item $i)" = 1 ] || fail "picture $i: state $(item $i)"
done
selected_is 0 || fail "the selection starts at $(selected)"
# Each picture carries its thumbnail, and the window shows that one.
[ "$(query 3)" = 5 ] || fail "only $(query 3) of 5 shown from the thumbnail in their file"
pngcheck -q "$history/${five[0]}" >/dev/null || fail "pngcheck: $(pngcheck "$history/${five[0]}" 2>&1 | tail -n 2)"
grep -q skTN "$history/${five[0]}" || fail "${five[0]} has no thumbnail chunk"
buttons=$(ctl children "$win" | cut -f5 | tr '\n' '|')
for label in "Set as wallpaper" "Keep" "Copy scene code" "Delete" "Open folder"; do
  grep -qF "|$label|" <<<"|$buttons" || fail "no button '$label' among: $buttons"
done
sleep 0.5
import -window root -display "$DISPLAY" "$shots/history_window_five.png"

note "a second request brings the one window forward"
ctl post "$(hwnd_now)" "$WM_COMMAND" "$ID_HISTORY" 0
sleep 1
[ "$(ctl list | awk -F'\t' '$4 == "SkyloomHistoryClass"' | wc -l)" = 1 ] || fail "two History windows"

note "Del on the desktop's picture deletes nothing"
key "$VK_DELETE"
sleep 1
[ "$(count)" = 5 ] || fail "Del removed the picture on the desktop"

note "End and Enter install the oldest picture"
before=$(file_id "$bmp")
key "$VK_END"
wait_until 10 selected_is 4 || fail "End selected $(selected)"
key "$VK_RETURN"
wait_file_change "$bmp" "$before" 60
d=$(differing "$bmp" "$history/${five[4]}")
[ "$d" = 0 ] || fail "the wallpaper differs from the oldest picture ${five[4]} in $d pixels"
[ "$(ctl wallpaper)" = "$(win_path "$bmp")" ] || fail "the wallpaper setting is $(ctl wallpaper)"
marked() { [ "$(item 4)" = 5 ] && [ "$(item 0)" = 1 ]; }
wait_until 10 marked || fail "the mark did not move to the oldest: $(item 0) $(item 4)"
[ "$(count)" = 5 ] || fail "setting a picture changed History"

note "Home, Right and Del move the second picture to the Recycle Bin"
key "$VK_HOME"
wait_until 10 selected_is 0 || fail "Home selected $(selected)"
key "$VK_RIGHT"
wait_until 10 selected_is 1 || fail "Right selected $(selected)"
second=${five[1]}
key "$VK_DELETE"
gone_from_history() { [ ! -e "$history/$second" ]; }
wait_until 20 gone_from_history || fail "$second is still in History"
wait_until 10 listed_is 4 || fail "the window lists $(listed) after the deletion"
[ -s "$trash/$second" ] || fail "$second is not in the Recycle Bin ($trash: $(ls "$trash" 2>&1))"
[ -s "$XDG_DATA_HOME/Trash/info/$second.trashinfo" ] || fail "no trash info for $second"
mapfile -t four < <(pictures)
[ "${#four[@]}" = 4 ] || fail "${#four[@]} pictures left"

note "Ctrl+C copies the selected picture's code"
# The selection stays at the second place, now the third-newest of the five.
selected_is 1 || fail "after the deletion the selection is $(selected)"
ctl post "$list" "$WM_CHAR" 3 0
want=$(text_of "$history/${four[1]}" Code)
[ -n "$want" ] || fail "${four[1]} has no Code text"
copied() { [ "$(ctl clipboard)" = "$want" ]; }
wait_until 10 copied || fail "the clipboard holds '$(ctl clipboard)', not $want"

note "Keep copies the selected picture into the kept folder"
ctl click "$win" "$IDC_HISTORY_KEEP"
wait_until 20 test -s "$kept/${four[1]}" || fail "nothing kept in $kept"
cmp -s "$kept/${four[1]}" "$history/${four[1]}" || fail "the kept picture differs from History"

note "Keep into a folder that cannot be written leaves no file, and the window goes on"
# An immutable folder stands for a full disk: the copy fails at its first write.
if chattr +i "$kept" 2>/dev/null; then
  listing=$(ls -a "$kept")
  key "$VK_HOME"
  wait_until 10 selected_is 0 || fail "Home selected $(selected)"
  ctl click "$win" "$IDC_HISTORY_KEEP"
  sleep 2
  chattr -i "$kept"
  [ "$(ls -a "$kept")" = "$listing" ] || fail "a failed Keep left files: $(ls -a "$kept")"
  [ "$(listed)" = 4 ] || fail "the window lists $(listed) after a failed Keep"
else
  note "(chattr cannot make the folder immutable here; the failed Keep is not shown)"
fi

note "a change while the window is open adds its thumbnail and the mark"
change || fail "the change while the window is open"
wait_until 20 listed_is 5 || fail "the window lists $(listed) after a change"
newest_marked() { [ "$(item 0)" = 5 ]; }
wait_until 20 newest_marked || fail "the new picture is not marked: $(item 0)"

note "a file deleted by hand leaves the window"
rm -f "$history/${four[3]}"
wait_until 20 listed_is 4 || fail "the window lists $(listed) after a file went"

note "the display changing while it is open"
ctl post "$win" "$WM_DISPLAYCHANGE" 24 $(( (720 << 16) | 1280 ))
sleep 1
[ "$(listed)" = 4 ] || fail "the window stopped answering after a display change"

note "the language switched on the Settings page while it is open"
ctl post "$(hwnd_now)" "$WM_COMMAND" "$ID_CONFIGURE" 0
sheet=$(ctl wait '#32770' ' Skyloom - Astronomical Wallpaper Generator' 20000 vis) || fail "no configuration sheet"
ctl page "$sheet" 0
sleep 0.5
intro=$(ctl curpage "$sheet")
box=$(ctl item "$intro" "$IDC_LANGUAGE_BOX")
german_at=$(ctl combo "$intro" "$IDC_LANGUAGE_BOX" | sed 's/^\*//' | grep -nx german | cut -d: -f1)
[ -n "$german_at" ] || fail "no German in the language box: $(ctl combo "$intro" "$IDC_LANGUAGE_BOX")"
ctl send "$box" "$CB_SETCURSEL" $((german_at - 1)) 0 >/dev/null
ctl send "$intro" "$WM_COMMAND" $(((CBN_SELCHANGE << 16) | IDC_LANGUAGE_BOX)) "0x$box" >/dev/null
window_title() { ctl list | awk -F'\t' '$4 == "SkyloomHistoryClass" { print $5 }'; }
german_title() { [ "$(window_title)" = "Skyloom: Verlauf" ]; }
wait_until 20 german_title || fail "the open window is titled '$(window_title)' after switching to German"
german_button() { ctl children "$win" | cut -f5 | grep -qx "Als Hintergrundbild festlegen"; }
wait_until 10 german_button || fail "the buttons did not follow the language: $(ctl children "$win" | cut -f5 | tr '\n' '|')"
ctl post "$sheet" "$PSM_PRESSBUTTON" "$PSBTN_OK" 0
ctl gone "$sheet" 20000 || fail "the sheet did not close"
reg_set_sz CurrentLanguage english

note "Esc closes and nothing changes"
before=$(file_id "$bmp")
listing=$(ls "$history")
key "$VK_ESCAPE"
ctl gone "$win" 20000 || fail "Esc did not close the window"
sleep 2
[ "$(file_id "$bmp")" = "$before" ] || fail "Esc changed the wallpaper"
[ "$(ls "$history")" = "$listing" ] || fail "Esc changed History"
place=$(ctl regsz 'Software\Quillon\Skyloom' HistoryWindowPlace) || fail "the window's place was not kept"
[[ $place =~ ^-?[0-9]+\ -?[0-9]+\ [0-9]+\ [0-9]+$ ]] || fail "HistoryWindowPlace is '$place'"

note "damaged, empty, huge and foreign files show as such, the rest as before"
oldest=$(pictures | tail -n 1)
head -c 2000 "$history/$oldest" >"$history/skyloom-20000101-000001-11.png"
: >"$history/skyloom-20000101-000002-12.png"
# A valid PNG that claims 16384 x 16384 in its header.
python3 - "$history/skyloom-20000101-000003-13.png" <<'EOF'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
raw = zlib.compress(b'\0' * 16)
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 16384, 16384, 8, 2, 0, 0, 0))
png += chunk(b'IDAT', raw) + chunk(b'IEND', b'')
open(sys.argv[1], 'wb').write(png)
EOF
convert -size 640x360 xc:red "$history/skyloom-20000101-000004-14.png"
# One of ours whose thumbnail chunk is damaged: the picture itself is shown.
lying_seed=$(text_of "$history/$oldest" Seed)
python3 - "$history/$oldest" "$history/skyloom-20000101-000005-$lying_seed.png" <<'EOF'
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
at = 8
while at < len(data):
    length, = struct.unpack('>I', data[at:at + 4])
    if data[at + 4:at + 8] == b'skTN':
        data[at + 8 + length // 2] ^= 0x55
        break
    at += 12 + length
else:
    sys.exit('no thumbnail chunk in ' + sys.argv[1])
open(sys.argv[2], 'wb').write(data)
EOF
# A second start with -HISTORY hands the request over and ends.
start_app -HISTORY
[ "$(wait_exit 60)" = 0 ] || fail "the second start did not end with 0"
win=$(ctl wait SkyloomHistoryClass - 20000 vis) || fail "a second start with -HISTORY opened no window"
list=$(ctl item "$win" "$IDC_HISTORY_LIST")
wait_until 30 all_read || fail "only $(read_count) of $(listed) read with bad files"
[ "$(listed)" = 9 ] || fail "the window lists $(listed) pictures with five bad ones"
for i in 5 6 7 8; do
  [ "$(item $i)" = 2 ] || fail "bad file $i shows as state $(item $i)"
done
for i in 1 2 3 4; do
  [ "$(item $i)" = 1 ] || fail "good picture $i: state $(item $i)"
done
[ "$(query 3)" = 4 ] || fail "$(query 3) shown from their thumbnail; the damaged one is decoded whole"
before=$(file_id "$bmp")
key "$VK_END"
wait_until 10 selected_is 8 || fail "End selected $(selected)"
key "$VK_RETURN"
sleep 2
[ "$(file_id "$bmp")" = "$before" ] || fail "Enter on a foreign file changed the wallpaper"
import -window root -display "$DISPLAY" "$shots/history_window_bad_files.png"
ctl post "$win" "$WM_CLOSE" 0 0
ctl gone "$win" 20000 || fail "the window did not close"
rm -f "$history"/skyloom-20000101-*.png
exit_app

note "HistorySize 0: the command opens nothing"
reg_set_dword HistorySize 0
start_app
main_window >/dev/null
ctl post "$(hwnd_now)" "$WM_COMMAND" "$ID_HISTORY" 0
sleep 2
[ -z "$(ctl list | awk -F'\t' '$4 == "SkyloomHistoryClass"')" ] || fail "a History window with HistorySize 0"
exit_app
reg_set_dword HistorySize 1000

# fill_window WHAT: opens the window with -HISTORY and probes it every 20 ms
# (SendMessageTimeout) until every picture is read; prints the figures.
fill_window() {
  start_app -HISTORY
  main_window >/dev/null
  local opened=${EPOCHREALTIME/./} start took since deadline
  win=$(ctl wait SkyloomHistoryClass - 20000 vis) || fail "-HISTORY opened no window"
  list=$(ctl item "$win" "$IDC_HISTORY_LIST")
  slowest=0 probes=0 first_ms=0 eight_ms=0 ready=0
  deadline=$(( ${EPOCHREALTIME/./} + 300 * WINE_WAIT_FACTOR * 1000000 ))
  total=$(listed)
  while [ "${EPOCHREALTIME/./}" -lt "$deadline" ]; do
    start=${EPOCHREALTIME/./}
    ready=$(read_count) || fail "the window did not answer a probe"
    took=$(( (${EPOCHREALTIME/./} - start) / 1000 ))
    [ "$took" -gt "$slowest" ] && slowest=$took
    probes=$((probes + 1))
    since=$(( (${EPOCHREALTIME/./} - opened) / 1000 ))
    [ "$ready" -gt 0 ] && [ "$first_ms" = 0 ] && first_ms=$since
    [ "$ready" -ge 8 ] && [ "$eight_ms" = 0 ] && eight_ms=$since
    [ "$ready" -ge "$total" ] && break
    sleep 0.02
  done
  local all_ms=$(( (${EPOCHREALTIME/./} - opened) / 1000 ))
  [ "$ready" -ge "$total" ] || fail "only $ready of $total read"
  stored=$(query 3)
  echo "history window, $total pictures at 3840x2160 $1: $probes probes, slowest answer $slowest ms (goal 200 ms);" \
    "first thumbnail after $first_ms ms, the first eight (the window's first rows) after $eight_ms ms," \
    "all after $all_ms ms; $stored from the thumbnail in their file"
  # On a machine so loaded that any process waits, a probe may wait for a core,
  # but never for a picture being read.
  [ "$slowest" -lt 200 ] || [ "$slowest" -lt $((first_ms / 2)) ] ||
    fail "the window took $slowest ms to answer a probe; one thumbnail takes $first_ms ms"
  # The first rows come as soon as their files are read, not after all of them.
  [ "$eight_ms" -lt 2000 ] || [ "$eight_ms" -le $((8 * first_ms)) ] ||
    fail "the first eight thumbnails took $eight_ms ms, one takes $first_ms ms"
}
# name DAY N: the Nth of a day's History names of seed 77.
name() { echo "skyloom-$1-$(printf '%02d%02d%02d' $(($2 / 3600)) $(($2 / 60 % 60)) $(($2 % 60)))-77.png"; }

note "100 pictures at 4K: the window answers every probe while they are read"
"$NATIVE_RENDER" --size 3840x2160 --seed 77 --quiet --out "$CASE_DIR/big.png" || fail "no 4K picture"
grep -q skTN "$CASE_DIR/big.png" || fail "the renderer's picture has no thumbnail chunk"
# Hard links: a hundred names, one file's worth of disk.
for i in $(seq 0 99); do
  ln -f "$CASE_DIR/big.png" "$history/$(name 20100101 "$i")"
done
fill_window "with their thumbnails"
[ "$total" -ge 100 ] || fail "the window lists $total pictures"
[ "$stored" -ge 100 ] || fail "only $stored of the 4K pictures shown from their thumbnail"
moved_down() { [ "$(selected)" -gt 0 ]; }
key "$VK_NEXT"
wait_until 10 moved_down || fail "Page Down did not move the selection"
key "$VK_PRIOR"
wait_until 10 selected_is 0 || fail "Page Up went to $(selected), not the first"
import -window root -display "$DISPLAY" "$shots/history_window_100.png"
ctl post "$win" "$WM_CLOSE" 0 0
ctl gone "$win" 20000 || fail "the window did not close"
exit_app
rm -f "$history"/skyloom-20100101-*.png

note "older pictures without a thumbnail are decoded whole, still off the window's thread"
python3 - "$CASE_DIR/big.png" "$CASE_DIR/old.png" <<'EOF'
import struct, sys
data = open(sys.argv[1], 'rb').read()
out, at = data[:8], 8
while at < len(data):
    length, = struct.unpack('>I', data[at:at + 4])
    if data[at + 4:at + 8] != b'skTN':
        out += data[at:at + 12 + length]
    at += 12 + length
open(sys.argv[2], 'wb').write(out)
EOF
! grep -q skTN "$CASE_DIR/old.png" || fail "the thumbnail chunk was not taken out"
for i in $(seq 0 29); do
  ln -f "$CASE_DIR/old.png" "$history/$(name 20090101 "$i")"
done
fill_window "without a thumbnail"
# They are the oldest, after the pictures of today's changes.
[ "$stored" = $((total - 30)) ] || fail "$stored of $total shown from a thumbnail; 30 have none"
for i in $(seq $((total - 30)) $((total - 1))); do
  [ "$(item "$i")" = 1 ] || fail "older picture $i: state $(item "$i")"
done
ctl post "$win" "$WM_CLOSE" 0 0
ctl gone "$win" 20000 || fail "the window did not close"
exit_app
rm -f "$history"/skyloom-20090101-*.png "$CASE_DIR/big.png" "$CASE_DIR/old.png"

note "screenshots at 100 % and 150 % in English and German"
for setting in 96:english 96:german 144:english 144:german; do
  dpi=${setting%%:*}
  language=${setting#*:}
  wine_reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
  reg_set_sz CurrentLanguage "$language"
  # Each size its own place.
  wine_reg delete 'HKCU\Software\Quillon\Skyloom' /v HistoryWindowPlace /f || true
  start_app
  main_window >/dev/null
  open_window
  wait_until 60 all_read || fail "only $(read_count) of $(listed) read at $dpi dpi"
  sleep 0.5
  import -window root -display "$DISPLAY" "$shots/history_window_${language}_$((dpi * 100 / 96)).png"
  if [ "$language" = german ]; then
    title=$(ctl list | awk -F'\t' '$4 == "SkyloomHistoryClass" { print $5 }')
    [ "$title" = "Skyloom: Verlauf" ] || fail "the German window is titled '$title'"
  fi
  ctl post "$win" "$WM_CLOSE" 0 0
  ctl gone "$win" 20000 || fail "the window did not close"
  exit_app
done
