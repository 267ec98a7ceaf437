#!/usr/bin/env bash
# The picture history with the real skyloom.exe: every change leaves a PNG
# named after its seed in %LOCALAPPDATA%\Skyloom\History that the native
# command-line renderer draws again from its text chunks; HistorySize prunes
# only our pictures; Keep, Previous and Open kept wallpapers; a History folder
# that cannot be written never stops a change; the menu in English and German.
source "$(dirname "$0")/case.sh"
case_start history 480x300x24
set_app_dir
shots=$(artifact_dir)
bmp=$APP/skyloom.bmp
png_texts=$winetest_root/tests/render/cli/png_texts.py
[ -x "${NATIVE_RENDER:-}" ] || fail "no native command-line renderer at '${NATIVE_RENDER:-}' (build the native tree)"

# Pictures is a link to the home folder in a fresh prefix: a folder of its own
# keeps the test's pictures inside the case.
user_dir=$WINEPREFIX/drive_c/users/$(whoami)
rm -f "$user_dir/Pictures"
mkdir -p "$user_dir/Pictures"
kept=$user_dir/Pictures/Skyloom
history=$user_dir/AppData/Local/Skyloom/History
# The case's files go at the end, also a History folder left read-only.
case_cleanup() { chattr -i "$history" "$kept" 2>/dev/null; }
PATTERN='^skyloom-[0-9]{8}-[0-9]{6}-[0-9]+(-[0-9]+)?\.png$'

# Our pictures, oldest first: by the time in the name, then by the counter that
# a second picture within the same second gets after its seed.
pictures() {
  ls "$history" 2>/dev/null | grep -E "$PATTERN" |
    awk -F'[-.]' '{ print $2 $3, (NF == 6 ? $5 : 1), $0 }' | sort -k1,1 -k2,2n | cut -d' ' -f3 || true
}
count() { pictures | wc -l; }
newest() { pictures | tail -n 1; }
newest_changed() { [ "$(newest)" != "$NEWEST_BEFORE" ]; }

# differing A B: how many pixels of two pictures differ.
differing() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

text_of() { "$png_texts" "$1" | awk -v k="$2" 'index($0, k "=") == 1 { print substr($0, length(k) + 2) }'; }

hwnd_now() { ctl find SkyloomWindowClass Skyloom; }

# change: the change command, then the wallpaper file and a new history name.
change() {
  local before_bmp before_newest
  before_bmp=$(file_id "$bmp")
  before_newest=$(newest)
  ctl post "$(hwnd_now)" "$WM_COMMAND" "$ID_CHANGEWALLPAPER" 0
  wait_file_change "$bmp" "$before_bmp" 90
  # The history picture follows the installation.
  NEWEST_BEFORE=$before_newest
  wait_until 30 newest_changed || return 1
}

send_command() { ctl post "$(hwnd_now)" "$WM_COMMAND" "$1" 0; }

start_app
main_window >/dev/null

note "three changes, three pictures named after their seeds"
for n in 1 2 3; do
  change || fail "change $n left no history picture"
  [ "$(count)" = "$n" ] || fail "$(count) pictures after $n changes"
  name=$(newest)
  # The picture in History is the installed one, pixel for pixel.
  d=$(differing "$history/$name" "$bmp")
  [ "$d" = 0 ] || fail "$name differs from skyloom.bmp in $d pixels"
done
[ -z "$(ls "$history" | grep -v -E "$PATTERN")" ] || fail "other files in History: $(ls "$history")"
for name in $(pictures); do
  path=$history/$name
  "$png_texts" "$path" >"$CASE_DIR/texts.txt" || fail "$name: $(cat "$CASE_DIR/texts.txt")"
  seed=$(sed -E 's/^skyloom-[0-9]{8}-[0-9]{6}-([0-9]+)(-[0-9]+)?\.png$/\1/' <<<"$name")
  [ "$(text_of "$path" Seed)" = "$seed" ] || fail "$name: Seed text $(text_of "$path" Seed)"
  [ "$(text_of "$path" Width)x$(text_of "$path" Height)" = 480x300 ] || fail "$name: size text"
  [ "$(text_of "$path" Software)" = Skyloom ] || fail "$name: Software text"
  for key in Hour FactorNumSuns FactorNumStars FactorNumNebulae SunColorEnum NebulaColorEnum \
             CustomSunColor CustomNebulaColor ShowSunFlare DarkPatchesInNebulae; do
    [ -n "$(text_of "$path" $key)" ] || fail "$name: no $key text"
  done
  [ "$(text_of "$path" CustomNebulaColor)" = $((0x660000)) ] || fail "$name: CustomNebulaColor"
  options=$(text_of "$path" Render)
  grep -q -- "^--seed $seed --width 480 --height 300 --hour " <<<"$options" || fail "$name: Render is '$options'"
  # shellcheck disable=SC2086
  "$NATIVE_RENDER" $options --out "$CASE_DIR/native_$seed.bmp" >/dev/null || fail "native render of $name"
  d=$(differing "$path" "$CASE_DIR/native_$seed.bmp")
  echo "$name: seed $seed, native render differs in $d of $((480 * 300)) pixels"
  # Only the rasterisers' last bits may differ between the two builds.
  [ "$d" -le $((480 * 300 / 100)) ] || fail "$name: native render differs in $d pixels"
  cp "$path" "$shots/history_$seed.png"
done
mapfile -t three < <(pictures)
cp "$history/${three[2]}" "$shots/history_newest.png"

note "Keep: a copy in Pictures\\Skyloom, once"
send_command "$ID_KEEPWALLPAPER"
wait_until 30 test -s "$kept/${three[2]}" || fail "nothing kept in $kept"
cmp -s "$kept/${three[2]}" "$history/${three[2]}" || fail "the kept picture differs from History"
send_command "$ID_KEEPWALLPAPER"
sleep 2
[ "$(ls "$kept" | wc -l)" = 1 ] || fail "keeping twice: $(ls "$kept")"

note "Previous: back to the second- and third-newest, then nothing older"
# A corrupt and a foreign picture under our pattern, older than all: skipped.
head -c 100 "$history/${three[0]}" >"$history/skyloom-20000101-000000-5.png"
convert -size 480x300 xc:red "$history/skyloom-20000101-000001-6.png"
for i in 1 0; do
  before=$(file_id "$bmp")
  send_command "$ID_PREVIOUSWALLPAPER"
  wait_file_change "$bmp" "$before" 30
  d=$(differing "$bmp" "$history/${three[$i]}")
  [ "$d" = 0 ] || fail "after Previous the wallpaper differs from ${three[$i]} in $d pixels"
done
before=$(file_id "$bmp")
send_command "$ID_PREVIOUSWALLPAPER"
sleep 3
[ "$(file_id "$bmp")" = "$before" ] || fail "Previous with no earlier picture changed the wallpaper"
convert "$bmp" "$shots/history_after_previous.png"
note "Keep after Previous keeps the picture shown"
send_command "$ID_KEEPWALLPAPER"
wait_until 30 test -s "$kept/${three[0]}" || fail "the shown older picture was not kept"

note "a new change starts again from the newest"
change || fail "change after Previous"
before=$(file_id "$bmp")
send_command "$ID_PREVIOUSWALLPAPER"
wait_file_change "$bmp" "$before" 30
d=$(differing "$bmp" "$history/${three[2]}")
[ "$d" = 0 ] || fail "Previous after a new change is not the picture before it ($d pixels)"

note "Open kept wallpapers creates the folder"
rm -rf "$kept"
send_command "$ID_OPENKEPTWALLPAPERS"
wait_until 30 test -d "$kept" || fail "Pictures\\Skyloom not created"
exit_app

note "HistorySize 2: only the two newest of ours remain, other files stay"
echo "notes" >"$history/notes.txt"
cp "$history/${three[0]}" "$history/holiday.png"
reg_set_dword HistorySize 2
# What killed saves left, in the old and the new naming, is removed at start;
# a temporary file of another name is the user's.
echo "half" >"$history/${three[0]}.tmp"
echo "half" >"$history/skyloom-20250101-000000-5.png.4000000-1.tmp"
echo "mine" >"$history/notes.png.tmp"
start_app
main_window >/dev/null
leftovers_gone() { [ ! -e "$history/${three[0]}.tmp" ] && [ ! -e "$history/skyloom-20250101-000000-5.png.4000000-1.tmp" ]; }
wait_until 30 leftovers_gone || fail "killed saves' temporary files stay: $(ls "$history")"
[ -s "$history/notes.png.tmp" ] || fail "the user's notes.png.tmp was deleted"
rm "$history/notes.png.tmp"
newest_before=$(newest)
change || fail "change with HistorySize 2"
mapfile -t left < <(pictures)
[ "${#left[@]}" = 2 ] || fail "${#left[@]} pictures left: ${left[*]}"
[ "${left[0]}" = "$newest_before" ] || fail "kept ${left[*]}, not the two newest"
[ -s "$history/notes.txt" ] && [ -s "$history/holiday.png" ] || fail "an unrelated file was deleted"
exit_app

note "HistorySize out of range or text: the default; 0: no history"
for setting in "REG_DWORD 4294967295" "REG_DWORD 10000" "REG_SZ many"; do
  wine_reg add "$KEY" /v HistorySize /t "${setting%% *}" /d "${setting#* }" /f
  start_app
  main_window >/dev/null
  before_count=$(count)
  change || fail "change with HistorySize $setting"
  [ "$(count)" = $((before_count + 1)) ] || fail "HistorySize $setting: $(count) pictures after $before_count"
  exit_app
done
expect_value HistorySize "REG_DWORD 0x1e"
reg_set_dword HistorySize 0
start_app
main_window >/dev/null
before_count=$(count)
before=$(file_id "$bmp")
ctl post "$(hwnd_now)" "$WM_COMMAND" "$ID_CHANGEWALLPAPER" 0
wait_file_change "$bmp" "$before" 90
sleep 2
[ "$(count)" = "$before_count" ] || fail "HistorySize 0 still saved a picture"
note "Keep with the history off saves the picture shown, with its texts"
# A copy in progress is a .tmp file until it is moved into place.
kept_count() { ls "$kept" | grep -vc '\.tmp$' || true; }
kept_grew() { [ "$(kept_count)" -gt "$KEPT_BEFORE" ]; }
KEPT_BEFORE=$(kept_count)
send_command "$ID_KEEPWALLPAPER"
wait_until 30 kept_grew || fail "nothing kept with the history off"
new_kept=$(ls -t "$kept" | grep -v '\.tmp$' | head -n 1 || true)
grep -qE "$PATTERN" <<<"$new_kept" || fail "kept as $new_kept"
d=$(differing "$kept/$new_kept" "$bmp")
[ "$d" = 0 ] || fail "the kept picture differs from the wallpaper in $d pixels"
seed=$(sed -E 's/^skyloom-[0-9]{8}-[0-9]{6}-([0-9]+)(-[0-9]+)?\.png$/\1/' <<<"$new_kept")
[ "$(text_of "$kept/$new_kept" Seed)" = "$seed" ] || fail "$new_kept: Seed text"
note "Keep into a folder that cannot be written leaves no file"
before=$(file_id "$bmp")
ctl post "$(hwnd_now)" "$WM_COMMAND" "$ID_CHANGEWALLPAPER" 0
wait_file_change "$bmp" "$before" 90
if chattr +i "$kept" 2>/dev/null; then
  before_listing=$(ls -a "$kept")
  send_command "$ID_KEEPWALLPAPER"
  sleep 3
  chattr -i "$kept"
  [ "$(ls -a "$kept")" = "$before_listing" ] || fail "the read-only Pictures\\Skyloom folder changed"
fi
exit_app
reg_set_dword HistorySize 30

note "a History folder that cannot be written, or a file in its place"
start_app
main_window >/dev/null
if chattr +i "$history" 2>/dev/null; then
  before_listing=$(ls -a "$history")
  before=$(file_id "$bmp")
  ctl post "$(hwnd_now)" "$WM_COMMAND" "$ID_CHANGEWALLPAPER" 0
  wait_file_change "$bmp" "$before" 90
  sleep 2
  chattr -i "$history"
  [ "$(ls -a "$history")" = "$before_listing" ] || fail "the read-only History folder changed"
else
  note "cannot make History read-only here; the file-in-the-way case still runs"
fi
rm -rf "$history"
echo "in the way" >"$history"
before=$(file_id "$bmp")
ctl post "$(hwnd_now)" "$WM_COMMAND" "$ID_CHANGEWALLPAPER" 0
wait_file_change "$bmp" "$before" 90
check_bmp "$bmp" 480 300
[ "$(cat "$history")" = "in the way" ] || fail "the file in the way of History changed"
note "Previous with no history: nothing changes"
before=$(file_id "$bmp")
send_command "$ID_PREVIOUSWALLPAPER"
sleep 3
[ "$(file_id "$bmp")" = "$before" ] || fail "Previous without a history changed the wallpaper"
exit_app
rm -f "$history"

note "the menu in English and German"
cp "$DATA_DIR/text_german.ini" "$APP/"
for language in english german; do
  reg_set_sz CurrentLanguage $language
  start_app
  main_window >/dev/null
  ctl cursor 40 20
  ctl post "$(hwnd_now)" "$WM_TRAYICON" "$TRAY_ICON_ID" "$WM_RBUTTONDOWN"
  menu=$(ctl waitmenu 10000) || fail "no tray menu"
  sleep 0.5
  import -window root -display "$DISPLAY" -crop 300x260+30+10 +repage "$shots/history_menu_$language.png"
  close_menu "$menu" || fail "the tray menu did not close"
  exit_app
done
