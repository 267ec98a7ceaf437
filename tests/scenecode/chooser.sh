#!/usr/bin/env bash
# The chooser with the real skyloom.exe: six candidates that appear one by one
# while the window keeps answering, each named by its code; Enter on the third
# installs exactly that scene; "Six more" gives six other codes; Esc changes
# nothing; a second open brings the first forward; six in the telescope look
# keep the window answering as well. Screenshots at 100 % and
# 150 % scaling in English and German, and at 200 % in German.
source "$(dirname "$0")/../shell/integration/case.sh"
case_start scenecode_chooser 960x540x24
set_app_dir
cp "$DATA_DIR/text_german.ini" "$APP/"
source "$(dirname "$0")/history.sh"
CODE_PATTERN='^[0-9A-HJKMNP-TV-Z]{5}(-[0-9A-HJKMNP-TV-Z]{5}){5}$'

hwnd_now() { ctl find SkyloomWindowClass Skyloom; }
open_chooser() {
  ctl post "$(hwnd_now)" "$WM_COMMAND" "$ID_CHOOSEWALLPAPER" 0
  chooser=$(ctl wait SkyloomChooserClass - 20000 vis) || fail "no chooser window"
  OPENED=${EPOCHREALTIME/./}
}
ready_count() { ctl send "$chooser" "$WM_CHOOSER_READY_COUNT" 0 0; }
# The candidates' codes, in order: each button's text, which is also its accessible name.
codes() {
  ctl children "$chooser" | awk -F'\t' -v first="$IDC_CHOOSER_FIRST" \
    '$2 >= first && $2 < first + 6 { print $2 "\t" $5 }' | sort -n | cut -f2
}
# Waits for all six while probing the window from the start; prints the
# slowest answer in ms, the number of probes, how many were ready when the
# first of them showed and the ms from the opening to the first candidate.
probe_until_ready() {
  local slowest=0 start took n=0 ready=0 partial=0 first_ms=0
  local deadline=$((${EPOCHREALTIME/./} + 240 * WINE_WAIT_FACTOR * 1000000))
  while [ "${EPOCHREALTIME/./}" -lt "$deadline" ]; do
    start=${EPOCHREALTIME/./}
    ready=$(ctl send "$chooser" "$WM_CHOOSER_READY_COUNT" 0 0) || fail "the chooser did not answer a probe"
    took=$(( (${EPOCHREALTIME/./} - start) / 1000 ))
    echo "probe $n: $took ms, $ready ready" >>"$CASE_DIR/probes.log"
    [ "$took" -gt "$slowest" ] && slowest=$took
    n=$((n + 1))
    [ "$ready" -gt 0 ] && [ "$first_ms" = 0 ] && first_ms=$(( (${EPOCHREALTIME/./} - OPENED) / 1000 ))
    [ "$ready" -gt 0 ] && [ "$ready" -lt 6 ] && [ "$partial" = 0 ] && partial=$ready &&
      import -window root -display "$DISPLAY" "$CASE_DIR/partial.png"
    [ "$ready" = 6 ] && break
    sleep 0.02
  done
  [ "$ready" = 6 ] || fail "only $ready of six candidates after 240 s"
  echo "$slowest $n $partial $first_ms"
}

# One round of six, probed throughout. The window never waits for a drawing:
# each answer comes within 200 ms, or on an overloaded machine (which delays
# any process's answers) well within the time one candidate takes.
probe_round() {
  local result
  result=$(probe_until_ready) || fail "probing the chooser failed"
  read -r slowest probes partial first_ms <<<"$result"
  echo "chooser: $probes probes, slowest answer $slowest ms (goal 200 ms), first candidate after" \
    "$first_ms ms, $partial of six shown while the rest were drawn"
  [ "$slowest" -lt 200 ] || [ "$slowest" -lt $((first_ms / 2)) ] ||
    fail "the chooser took $slowest ms to answer a probe; one candidate takes $first_ms ms"
}

start_app -changewallpaper
main_window >/dev/null
wait_until 90 test -s "$bmp" || fail "no first wallpaper"
# The first start's welcome box.
ctl dismiss 'Skyloom - Astronomical Wallpaper Generator' "$IDOK" 30000 >/dev/null || fail "no welcome box"
wait_until 30 has_history || fail "no History picture"

note "six candidates, each ready in turn, the window answering throughout"
open_chooser
mapfile -t first < <(codes)
[ "${#first[@]}" = 6 ] || fail "${#first[@]} candidates: ${first[*]}"
for c in "${first[@]}"; do [[ $c =~ $CODE_PATTERN ]] || fail "a candidate is named '$c'"; done
[ "$(printf '%s\n' "${first[@]}" | sort -u | wc -l)" = 6 ] || fail "candidates share a code"
probe_round
[ "$partial" -gt 0 ] || fail "the candidates did not appear one by one"
cp "$CASE_DIR/partial.png" "$shots/chooser_drawing.png"
sleep 0.5
import -window root -display "$DISPLAY" "$shots/chooser_english_100.png"

note "a second open brings the first forward"
ctl post "$(hwnd_now)" "$WM_COMMAND" "$ID_CHOOSEWALLPAPER" 0
sleep 1
[ "$(ctl list | awk -F'\t' '$4 == "SkyloomChooserClass"' | wc -l)" = 1 ] || fail "two choosers"

note "Six more: six other codes"
ctl click "$chooser" "$IDC_CHOOSER_SIXMORE"
OPENED=${EPOCHREALTIME/./}
sleep 0.5
mapfile -t second < <(codes)
[ "${#second[@]}" = 6 ] || fail "${#second[@]} candidates after Six more"
for c in "${second[@]}"; do
  [[ $c =~ $CODE_PATTERN ]] || fail "a new candidate is named '$c'"
  printf '%s\n' "${first[@]}" | grep -qx "$c" && fail "Six more kept $c"
done
probe_round

note "Enter on the third installs exactly that scene"
before=$(file_id "$bmp")
names_before=$(history_pictures | wc -l)
listed_before=$(history_pictures)
# Wine activates a window brought forward later, from the X server's events,
# and the activation gives the focus back to the control that had it: the keys
# wait until the focus is where the step before put it.
focus_is() { [ "$(ctl focus "$chooser")" = "$1" ]; }
candidate() { ctl item "$chooser" $((IDC_CHOOSER_FIRST + $1)); }
wait_until 10 focus_is "$(candidate 0)" || fail "Six more left the focus on $(ctl focus "$chooser"), not the first"
# Each key is typed on the candidate that has the focus, as a keyboard would.
for i in 0 1; do
  ctl key "$(candidate $i)" "$VK_RIGHT"
  wait_until 10 focus_is "$(candidate $((i + 1)))" ||
    fail "an arrow on candidate $((i + 1)) put the focus on $(ctl focus "$chooser"), not the next"
done
ctl key "$(candidate 2)" "$VK_RETURN"
ctl gone "$chooser" 20000 || fail "Enter did not close the chooser"
wait_file_change "$bmp" "$before" 90
wait_until 30 history_grew "$names_before" || fail "the choice was not recorded in History"
# The choice's picture is the first one History gained since the Enter.
chosen=$history/$(ls -tr "$history" | grep -vxF -- "$listed_before" | grep -E '^skyloom-.*\.png$' | head -n 1 || true)
if [ "$(text_of "$chosen" Code)" != "${second[2]}" ]; then
  for f in $(ls -tr "$history"); do echo "History: $f $(text_of "$history/$f" Code)"; done
  echo "candidates: ${second[*]}"
  fail "installed $(text_of "$chosen" Code), the third was ${second[2]}"
fi
[[ $chosen == *-"$(text_of "$chosen" Seed)".png ]] || fail "History name and Seed disagree"
[ "$(text_of "$chosen" Width)x$(text_of "$chosen" Height)" = 960x540 ] || fail "not drawn at the screen's size"
"$NATIVE_RENDER" --code "${second[2]}" --size 960x540 --quiet --out "$CASE_DIR/native_third.png" ||
  fail "the native renderer cannot draw ${second[2]}"
[ "$(text_of "$CASE_DIR/native_third.png" Seed)" = "$(text_of "$chosen" Seed)" ] || fail "the code's seed is not the History Seed"
d=$(compare -metric AE "$chosen" "$CASE_DIR/native_third.png" null: 2>&1 || true)
echo "chosen picture against the native render of its code: $d pixels differ"
[ "$d" -le $((960 * 540 / 100)) ] || fail "the chosen picture is not its code's scene ($d pixels)"

note "a display change draws the same six again"
open_chooser
mapfile -t shown < <(codes)
probe_round
ctl post "$chooser" "$WM_DISPLAYCHANGE" 24 $(( (540 << 16) | 960 ))
OPENED=${EPOCHREALTIME/./}
redrawn() { [ "$(ready_count)" -lt 6 ]; }
wait_until 10 redrawn || fail "the display change drew nothing again"
probe_round
mapfile -t after < <(codes)
[ "${after[*]}" = "${shown[*]}" ] || fail "the display change changed the codes"

note "Esc while the candidates are drawn changes nothing, and the program goes on"
before=$(file_id "$bmp")
names_before=$(history_pictures | wc -l)
ctl click "$chooser" "$IDC_CHOOSER_SIXMORE"
[ "$(ready_count)" -lt 6 ] || fail "Six more left nothing to draw"
ctl key "$(ctl item "$chooser" "$IDC_CHOOSER_FIRST")" "$VK_ESCAPE"
ctl gone "$chooser" 20000 || fail "Esc did not close the chooser"
sleep 2
[ "$(file_id "$bmp")" = "$before" ] || fail "Esc changed the wallpaper"
[ "$(history_pictures | wc -l)" = "$names_before" ] || fail "Esc added a History picture"
note "after the chooser a change runs as before"
ctl post "$(hwnd_now)" "$WM_COMMAND" "$ID_CHANGEWALLPAPER" 0
wait_file_change "$bmp" "$before" 90
exit_app

note "the telescope look: six candidates in that look, the window answering throughout"
reg_set_dword SceneStyle 2
start_app
main_window >/dev/null
open_chooser
mapfile -t telescope < <(codes)
[ "${#telescope[@]}" = 6 ] || fail "${#telescope[@]} telescope candidates"
for c in "${telescope[@]}"; do
  [ "$(code_look "$c")" = 2 ] || fail "a candidate of the telescope look is named $c (look $(code_look "$c"))"
done
probe_round
sleep 0.5
import -window root -display "$DISPLAY" "$shots/chooser_telescope.png"
ctl post "$chooser" "$WM_CLOSE" 0 0
ctl gone "$chooser" 20000 || fail "the chooser did not close"
exit_app
reg_set_dword SceneStyle 0

note "screenshots at 100 % and 150 % in English and German, and at 200 % in German"
for setting in 96:english 96:german 144:english 144:german 192:german; do
  dpi=${setting%%:*}
  language=${setting#*:}
  {
    wine_reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f
    reg_set_sz CurrentLanguage $language
    start_app
    main_window >/dev/null
    open_chooser
    probe_round
    sleep 0.5
    import -window root -display "$DISPLAY" "$shots/chooser_${language}_$((dpi * 100 / 96)).png"
    ctl post "$chooser" "$WM_CLOSE" 0 0
    ctl gone "$chooser" 20000 || fail "the chooser did not close"
    exit_app
  }
done
