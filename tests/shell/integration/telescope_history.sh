#!/usr/bin/env bash
# The telescope look with the real skyloom.exe: with SceneStyle 2 a change
# installs a telescope picture whose History PNG carries the look in every
# text (SceneStyle, Render, Code), and the native renderer draws it again from
# its "Render" text within the rasterisers' last bits. A look the program does
# not know (SceneStyle 3, -1, a text) draws the classic one and says so.
source "$(dirname "$0")/case.sh"
[ -x "${NATIVE_RENDER:-}" ] || fail "no native command-line renderer at '${NATIVE_RENDER:-}' (build the native tree)"
case_start telescope_history 800x450x24
set_app_dir
# Not a first start: no welcome box.
reg_set_dword UCA 5
bmp=$APP/skyloom.bmp
shots=$(artifact_dir)
png_texts=$winetest_root/tests/render/cli/png_texts.py
history=$WINEPREFIX/drive_c/users/$(whoami)/AppData/Local/Skyloom/History

newest() { ls -t "$history" 2>/dev/null | grep -E '^skyloom-.*\.png$' | head -n 1 || true; }
newest_changed() { [ "$(newest)" != "$NEWEST_BEFORE" ]; }
text_of() { "$png_texts" "$1" | awk -v k="$2" 'index($0, k "=") == 1 { print substr($0, length(k) + 2) }'; }

# change: the change command; PICTURE is the History picture it left.
change() {
  local before
  before=$(file_id "$bmp")
  NEWEST_BEFORE=$(newest)
  ctl post "$(ctl find SkyloomWindowClass Skyloom)" "$WM_COMMAND" "$ID_CHANGEWALLPAPER" 0
  wait_file_change "$bmp" "$before" 120
  wait_until 30 newest_changed || fail "the change left no History picture"
  PICTURE=$(newest)
}

# check_look NAME STYLE_TEXT STYLE_WORD: the picture's texts name the look and
# the native renderer draws the same picture from them.
check_look() {
  local path=$history/$1 render code
  [ "$(text_of "$path" SceneStyle)" = "$2" ] || fail "$1: SceneStyle text '$(text_of "$path" SceneStyle)'"
  render=$(text_of "$path" Render)
  echo "Render: $render"
  grep -q -- " --style $3 " <<<"$render" || fail "$1: Render '$render' is not --style $3"
  code=$(text_of "$path" Code)
  [ "$(code_look "$code")" = "$2" ] || fail "$1: the code $code carries look $(code_look "$code")"
  # shellcheck disable=SC2086
  "$NATIVE_RENDER" $render --quiet --out "$CASE_DIR/redrawn.png" || fail "$1: the renderer refused '$render'"
  alike "$path" "$CASE_DIR/redrawn.png" 800 || fail "$1: the redrawn picture differs"
  # The installed wallpaper is the recorded picture.
  d=$(compare -metric AE "$path" "$bmp" null: 2>&1 || true)
  [ "$d" = 0 ] || fail "$1 differs from skyloom.bmp in $d pixels"
}

note "SceneStyle 2: a telescope picture, recorded and drawn again natively"
reg_set_dword SceneStyle 2
start_app
main_window >/dev/null
change
check_look "$PICTURE" 2 telescope
cp "$history/$PICTURE" "$shots/telescope_history.png"
exit_app
expect_value SceneStyle "REG_DWORD 0x2"

# An unknown number stays as the user left it; a text is of the wrong type and
# is replaced with the default, as every setting's is.
for bad in "dword 3:REG_DWORD 0x3" "dword 0xffffffff:REG_DWORD 0xffffffff" "sz telescope:REG_DWORD 0x0"; do
  read -r kind data <<<"${bad%%:*}"
  note "SceneStyle $data: the classic look, said so in every text"
  "reg_set_$kind" SceneStyle "$data"
  start_app
  main_window >/dev/null
  change
  check_look "$PICTURE" 0 classic
  exit_app
  expect_value SceneStyle "${bad#*:}"
done
