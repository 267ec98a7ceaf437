#!/usr/bin/env bash
# Scene codes with the real skyloom.exe: "Copy scene code" puts the code of the
# newest History picture on the clipboard (another program holding the
# clipboard is told), "Open scene code..." draws a code and records it, every
# bad code is refused in the box with its reason and leaves the wallpaper
# alone, and "-CODE" reaches a running instance, also with a telescope code.
source "$(dirname "$0")/../shell/integration/case.sh"
case_start scenecode_codes 640x400x24
set_app_dir
source "$(dirname "$0")/history.sh"
need_native_renderer

hwnd_now() { ctl find SkyloomWindowClass Skyloom; }
send_command() { ctl post "$(hwnd_now)" "$WM_COMMAND" "$1" 0; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
SETTINGS="Seed Hour FactorNumSuns FactorNumStars FactorNumNebulae SunColorEnum NebulaColorEnum CustomSunColor CustomNebulaColor ShowSunFlare DarkPatchesInNebulae"

start_app -changewallpaper
main_window >/dev/null
wait_until 90 test -s "$bmp" || fail "no first wallpaper"
# The first start's welcome box.
ctl dismiss 'Skyloom - Astronomical Wallpaper Generator' "$IDOK" 30000 >/dev/null || fail "no welcome box"
wait_until 30 has_history || fail "no History picture"
first=$history/$(newest)

note "Copy scene code: the clipboard holds the newest History picture's code"
send_command "$ID_COPYSCENECODE"
copied_code() { code=$(ctl clipboard) && [ -n "$code" ] && [ "$code" != "$(cat "$CASE_DIR/before_clip" 2>/dev/null)" ]; }
wait_until 20 copied_code || fail "nothing on the clipboard"
echo "copied: $code"
[[ $code =~ ^[0-9A-HJKMNP-TV-Z]{5}(-[0-9A-HJKMNP-TV-Z]{5}){5}$ ]] || fail "the clipboard holds '$code'"
[ "$code" = "$(text_of "$first" Code)" ] || fail "clipboard $code, Code text $(text_of "$first" Code)"
# Decoded by the native renderer, the code names the History picture's seed and settings.
"$NATIVE_RENDER" --code "$code" --size 640x400 --out "$CASE_DIR/native_copy.png" --quiet ||
  fail "the native renderer cannot draw $code"
for key in $SETTINGS; do
  [ "$(text_of "$CASE_DIR/native_copy.png" $key)" = "$(text_of "$first" $key)" ] ||
    fail "$key: code gives $(text_of "$CASE_DIR/native_copy.png" $key), History has $(text_of "$first" $key)"
done

note "Copy while another program holds the clipboard: a message says so"
"$WINE" "$CTL_EXE" holdclip 4000 >"$CASE_DIR/hold.out" 2>/dev/null &
holder=$!
wait_until 20 grep -q holding "$CASE_DIR/hold.out" || fail "the clipboard could not be held"
send_command "$ID_COPYSCENECODE"
box=$(ctl dismiss Skyloom "$IDOK" 20000) || fail "no message about the busy clipboard"
echo "busy clipboard: $box"
grep -q "Another program is using the clipboard" <<<"$box" || fail "the message reads: $box"
wait "$holder" || true

note "Open scene code: every bad code is refused in the box, nothing changes"
before=$(file_id "$bmp")
count_before=$(history_pictures | wc -l)
send_command "$ID_OPENSCENECODE"
box=$(ctl wait '#32770' 'Open scene code' 20000 vis) || fail "no scene code box"
sleep 0.5
symbols=${code//-/}
swap() { local s=$1 i=$2; echo "${s:0:i}${s:i+1:1}${s:i:1}${s:i+2}"; }
alphabet=0123456789ABCDEFGHJKMNPQRSTVWXYZ
mistype() {
  local s=$1 i=$2 c=${1:$2:1} n
  n=$(( ($(expr index "$alphabet" "$c") + 6) % 32 ))
  echo "${s:0:i}${alphabet:n:1}${s:i+1}"
}
long=$(printf 'A%.0s' $(seq 400))
cases=(
  "|Type or paste a scene code first."
  "1|A scene code has 30 letters and digits (the dashes do not count). Number of letters and digits here: 1"
  "$long|A scene code has 30 letters and digits (the dashes do not count). Number of letters and digits here: 400"
  "${symbols:0:29}|A scene code has 30 letters and digits (the dashes do not count). Number of letters and digits here: 29"
  "U${symbols:1}|This character cannot be part of a scene code: “U” (1)"
  "${symbols:0:4}А${symbols:5}|This character cannot be part of a scene code: “А” U+0410 (5)"
  "${symbols:0:9}１${symbols:10}|This character cannot be part of a scene code: “１” U+FF11 (10)"
  "20000-00000-00000-00000-00000-0000J-G|This code was made by a newer version of Skyloom. Update Skyloom to open it."
  "00000-00000-00000-00000-00000-00|This is not a scene code of any known format."
)
for i in $(seq 0 29); do
  cases+=("$(mistype "$symbols" "$i")|This code does not check out: a character is mistyped or two are swapped.")
  if [ "$i" -lt 29 ] && [ "${symbols:i:1}" != "${symbols:i+1:1}" ]; then
    cases+=("$(swap "$symbols" "$i")|This code does not check out: a character is mistyped or two are swapped.")
  fi
done
refused=0
for entry in "${cases[@]}"; do
  typed=${entry%%|*}
  want=${entry#*|}
  ctl settext "$box" "$IDC_CODE_EDIT" "$typed" || fail "cannot type into the box"
  ctl click "$box" "$IDOK"
  got=$(ctl text "$box" "$IDC_CODE_PROBLEM")
  # The box reads back as ANSI: compare what the code page keeps of the reason.
  want_ansi=$(iconv -f utf-8 -t cp1252//TRANSLIT <<<"$want" 2>/dev/null | iconv -f cp1252 -t utf-8)
  got_utf8=$(iconv -f cp1252 -t utf-8 <<<"$got" 2>/dev/null || echo "$got")
  [ "$got_utf8" = "$want_ansi" ] || [ "$got" = "$want" ] ||
    fail "code '${typed:0:40}': the box says '$got_utf8', want '$want'"
  ctl find '#32770' 'Open scene code' >/dev/null || fail "the box closed on '${typed:0:40}'"
  refused=$((refused + 1))
done
echo "refused $refused bad codes"
import -window root -display "$DISPLAY" "$shots/scenecode_box_refused.png"
ctl click "$box" "$IDCANCEL"
ctl gone "$box" 10000 || fail "Cancel did not close the box"
sleep 1
[ "$(file_id "$bmp")" = "$before" ] || fail "a refused code changed the wallpaper"
[ "$(history_pictures | wc -l)" = "$count_before" ] || fail "a refused code added a History picture"

note "a good code pasted in lower case with line breaks and tabs: drawn, installed, recorded"
# Other settings now: the code's own settings draw its scene.
reg_set_dword FactorNumStars $((0x3f000000))
send_command "$ID_OPENSCENECODE"
box=$(ctl wait '#32770' 'Open scene code' 20000 vis) || fail "no scene code box"
lower=$(tr 'A-Z' 'a-z' <<<"$code")
ctl settext "$box" "$IDC_CODE_EDIT" "\\r\\n  ${lower:0:11}\\t${lower:11}  \\r\\n"
ctl click "$box" "$IDOK"
wait_file_change "$bmp" "$before" 90
wait_until 30 history_grew "$count_before" || fail "the code was not recorded in History"
opened=$history/$(newest)
[ "$(text_of "$opened" Code)" = "$code" ] || fail "History Code $(text_of "$opened" Code), opened $code"
[ "$(text_of "$opened" Seed)" = "$(text_of "$first" Seed)" ] || fail "History Seed differs"
d=$(differing "$opened" "$first")
echo "the opened code differs from its first picture in $d pixels"
[ "$d" = 0 ] || fail "the opened code's picture differs from the first in $d pixels"

note "-CODE reaches the running instance; the second start ends"
other=$("$NATIVE_RENDER" --seed 777 --hour 3 --size 8x8 --print-code --quiet --out "$CASE_DIR/tiny.bmp" | sed -n 's/^code //p')
before=$(file_id "$bmp")
start_app -CODE "$other"
[ "$(wait_exit 30)" = 0 ] || fail "the second start did not end with 0"
wait_file_change "$bmp" "$before" 90
wait_until 30 newest_code_is "$other" || fail "-CODE did not install $other"
[ "$(text_of "$history/$(newest)" Seed)" = 777 ] || fail "-CODE seed"
[ "$(text_of "$history/$(newest)" Hour)" = 3 ] || fail "-CODE hour"
"$NATIVE_RENDER" --code "$other" --size 640x400 --out "$CASE_DIR/native_other.bmp" --quiet
d=$(differing "$bmp" "$CASE_DIR/native_other.bmp")
echo "-CODE picture against the native renderer: $d of $((640 * 400)) pixels differ"
[ "$d" -le $((640 * 400 / 100)) ] || fail "-CODE picture differs from the native render in $d pixels"
convert "$bmp" "$shots/scenecode_dash_code.png"

note "-CODE with a telescope code: that look, the user's own look kept"
telescope=$("$NATIVE_RENDER" --seed 2026 --hour 22 --style telescope --size 640x400 --print-code --quiet \
  --out "$CASE_DIR/native_telescope.png" | sed -n 's/^code //p')
[ "$(code_look "$telescope")" = 2 ] || fail "the renderer's telescope code $telescope carries look $(code_look "$telescope")"
before=$(file_id "$bmp")
start_app -CODE "$telescope"
[ "$(wait_exit 30)" = 0 ] || fail "the second start did not end with 0"
wait_file_change "$bmp" "$before" 120
wait_until 30 newest_code_is "$telescope" || fail "-CODE did not install $telescope"
[ "$(text_of "$history/$(newest)" SceneStyle)" = 2 ] || fail "History SceneStyle $(text_of "$history/$(newest)" SceneStyle)"
alike "$bmp" "$CASE_DIR/native_telescope.png" 640 || fail "the telescope code's picture is not the native one"
expect_value SceneStyle "REG_DWORD 0x0"
convert "$bmp" "$shots/scenecode_telescope_code.png"
exit_app
