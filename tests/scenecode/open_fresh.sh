#!/usr/bin/env bash
# A code made elsewhere (here by the native renderer) opened on a fresh
# prefix: the same picture within the rasterisers' last bits, recorded in
# History with its code. The box in German.
source "$(dirname "$0")/../shell/integration/case.sh"
case_start scenecode_open_fresh 640x400x24
set_app_dir
source "$(dirname "$0")/history.sh"
need_native_renderer

# Settings unlike the program's defaults, so the code must carry them.
code=$("$NATIVE_RENDER" --seed 4242 --hour 20 --suns 0.6 --stars 0.8 --nebulae 0.1 --sun-scheme 1 \
  --nebula-scheme 0 --nebula-color 2040A0 --flares off --size 640x400 --print-code --quiet \
  --out "$CASE_DIR/native.bmp" | sed -n 's/^code //p')
echo "code: $code"
[ -n "$code" ] || fail "the native renderer printed no code"

cp "$DATA_DIR/text_german.ini" "$APP/"
reg_set_sz CurrentLanguage german
# Not the first start, which would choose the language from the locale.
reg_set_dword UCA 1
start_app
main_window >/dev/null
[ ! -e "$bmp" ] || fail "a wallpaper before any change"
ctl post "$(ctl find SkyloomWindowClass Skyloom)" "$WM_COMMAND" "$ID_OPENSCENECODE" 0
# The only dialog box; its title is checked in the system's ANSI code page.
box=$(ctl wait '#32770' - 20000 vis) || fail "no scene code box"
title=$(ctl list | awk -F'\t' -v h="$box" '$1 == h { print $5 }' | iconv -f cp1252 -t utf-8)
[ "$title" = "Szenencode öffnen" ] || fail "the box is titled '$title'"
ctl settext "$box" "$IDC_CODE_EDIT" "U$code"
ctl click "$box" "$IDOK"
sleep 0.5
import -window root -display "$DISPLAY" "$shots/scenecode_box_german.png"
problem=$(ctl text "$box" "$IDC_CODE_PROBLEM" | iconv -f cp1252 -t utf-8)
grep -q "Dieses Zeichen kann nicht in einem Szenencode stehen" <<<"$problem" || fail "German reason: $problem"
ctl settext "$box" "$IDC_CODE_EDIT" " $code "
ctl click "$box" "$IDOK"
wait_until 90 test -s "$bmp" || fail "the code drew no wallpaper"
ctl gone "$box" 10000 || fail "the box stayed open"
d=$(compare -metric AE "$bmp" "$CASE_DIR/native.bmp" null: 2>&1 || true)
echo "opened code against the native renderer: $d of $((640 * 400)) pixels differ"
[ "$d" -le $((640 * 400 / 100)) ] || fail "the opened code differs from the native render in $d pixels"
wait_until 30 has_history || fail "nothing in History"
picture=$history/$(ls -t "$history" | head -n 1)
[ "$(text_of "$picture" Code)" = "$code" ] || fail "History Code $(text_of "$picture" Code)"
[ "$(text_of "$picture" Seed)" = 4242 ] && [ "$(text_of "$picture" Hour)" = 20 ] || fail "History Seed or Hour"
[ "$(text_of "$picture" FactorNumStars)" = 0.800000012 ] || fail "History FactorNumStars $(text_of "$picture" FactorNumStars)"
# The user's own settings stay as they were.
expect_value FactorNumStars "REG_DWORD 0x3eb33333"
convert "$bmp" "$shots/scenecode_open_fresh.png"
exit_app
