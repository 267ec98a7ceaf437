#!/usr/bin/env bash
# The Settings page's "Look" drop-down in the real skyloom.exe under Wine: it
# shows the stored look (a value it does not know as Classic), writes
# SceneStyle when chosen, goes back to Classic with Restore Defaults, and
# speaks the page's language (English, German). A change with the deep field
# chosen saves a History picture that carries the look, which the native
# renderer draws again byte for byte; so does one with the telescope chosen,
# within the rasterisers' last bits. Screenshots go to ARTIFACTS.
# look_test.sh SKYLOOM_EXE CTL_EXE DATA_DIR ARTIFACTS [NATIVE_RENDERER]
SKYLOOM_EXE=$(realpath "$1") CTL_EXE=$(realpath "$2") DATA_DIR=$(realpath "$3")
ARTIFACT_DIR=$(realpath -m "$4")
native=${5:-}
CASE_ROOT=$ARTIFACT_DIR
source "$(dirname "$0")/../shell/integration/case.sh"
case_start look 1024x768x24
set_app_dir
cp "$DATA_DIR/text_german.ini" "$APP/"
CAPTION=' Skyloom - Astronomical Wallpaper Generator'
ini() {  # ini LANGUAGE KEY: the text as UTF-8
  iconv -f cp1252 -t utf-8 "$APP/text_$1.ini" | awk -F= -v k="$2" '$1 == k { sub(/\r$/, "", $2); print $2 }'
}
open_settings() {
  start_app -CONFIGURE
  main_window >/dev/null
  sheet=$(ctl wait '#32770' "$CAPTION" 30000 vis) || fail "no sheet"
  ctl page "$sheet" 1 >/dev/null
  wait_until 10 settings_shows || fail "the Settings page does not show"
  settings=$(ctl curpage "$sheet")
  box=$(ctl item "$settings" "$IDC_LOOK_BOX") || fail "no Look box"
}
settings_shows() { ctl item "$(ctl curpage "$sheet")" "$IDC_LOOK_BOX" >/dev/null; }
shown() { ctl send "$box" "$CB_GETCURSEL" 0 0; }
choose() {  # choose INDEX: as a user's pick does it
  ctl send "$box" "$CB_SETCURSEL" "$1" 0 >/dev/null
  ctl send "$settings" "$WM_COMMAND" $(((CBN_SELCHANGE << 16) | IDC_LOOK_BOX)) "0x$box" >/dev/null
}
close_sheet() {
  ctl post "$sheet" "$PSM_PRESSBUTTON" "$PSBTN_OK" 0
  ctl gone "$sheet" 10000 || fail "the sheet did not close"
}

note "English: a stored value it does not know shows as Classic"
reg_set_dword SceneStyle 7
open_settings
expect "$(ctl text "$settings" "$IDC_LOOK_LABEL")" "$(ini english T_LOOK)" "the label"
expect "$(ctl combo "$settings" "$IDC_LOOK_BOX" | paste -sd'|')" \
  "*$(ini english T_CLASSIC)|$(ini english T_DEEPFIELD)|$(ini english T_TELESCOPE)" \
  "the looks, the selected one starred"
expect "$(shown)" 0 "SceneStyle 7 shows Classic"
choose 1
expect "$(value SceneStyle)" "REG_DWORD 0x1" "Deep field chosen"
expect "$(shown)" 1 "Deep field shown"
import -window root -display "$DISPLAY" "$ARTIFACT_DIR/look_english.png"
choose 2
expect "$(value SceneStyle)" "REG_DWORD 0x2" "Telescope chosen"
expect "$(shown)" 2 "Telescope shown"
ctl send "$box" "$CB_SHOWDROPDOWN" 1 0 >/dev/null
sleep 0.5
import -window root -display "$DISPLAY" "$ARTIFACT_DIR/look_english_telescope.png"
ctl send "$box" "$CB_SHOWDROPDOWN" 0 0 >/dev/null
ctl click "$settings" "$IDC_RESTOREDEFAULTS" >/dev/null
expect "$(value SceneStyle)" "REG_DWORD 0x0" "Restore Defaults sets Classic"
expect "$(shown)" 0 "Classic shown after Restore Defaults"
choose 2
close_sheet
exit_app

note "German: the same box in German, showing the stored Telescope"
reg_set_sz CurrentLanguage german
open_settings
expect "$(ctl text "$settings" "$IDC_LOOK_LABEL")" "$(ini german T_LOOK)" "the German label"
expect "$(ctl combo "$settings" "$IDC_LOOK_BOX" | paste -sd'|')" \
  "$(ini german T_CLASSIC)|$(ini german T_DEEPFIELD)|*$(ini german T_TELESCOPE)" "the German looks"
expect "$(shown)" 2 "Telescope shown in German"
ctl send "$box" "$CB_SHOWDROPDOWN" 1 0 >/dev/null
sleep 0.5
import -window root -display "$DISPLAY" "$ARTIFACT_DIR/look_german_telescope.png"
ctl send "$box" "$CB_SHOWDROPDOWN" 0 0 >/dev/null
choose 0
expect "$(value SceneStyle)" "REG_DWORD 0x0" "Klassisch chosen"
choose 1
expect "$(value SceneStyle)" "REG_DWORD 0x1" "Tiefes Feld chosen"
expect "$(shown)" 1 "Deep field shown in German"
import -window root -display "$DISPLAY" "$ARTIFACT_DIR/look_german.png"
close_sheet
exit_app

if [ -x "$native" ]; then
  history=$WINEPREFIX/drive_c/users/$(whoami)/AppData/Local/Skyloom/History
  saved() { [ "$(compgen -G "$history/skyloom-*.png" | wc -l)" -ge "$1" ]; }
  # redrawn PNG STYLE: the History picture carries the look, and the native
  # renderer draws it again from its Render text into again.png.
  redrawn() {
    local texts render
    texts=$(python3 "$(dirname "$0")/../render/cli/png_texts.py" "$1")
    grep -qx "SceneStyle=$2" <<<"$texts" || fail "the History picture says: $texts"
    render=$(sed -n 's/^Render=//p' <<<"$texts")
    # shellcheck disable=SC2086
    "$native" $render --quiet --out "$CASE_DIR/again.png" || fail "the native renderer refused '$render'"
  }

  note "a deep-field change: the History picture carries the look and is drawn again"
  start_app
  ctl post "$(main_window)" "$WM_COMMAND" "$ID_CHANGEWALLPAPER" 0
  wait_until 90 saved 1 || fail "no History picture"
  png=$(ls "$history"/skyloom-*.png | head -n 1)
  redrawn "$png" 1
  convert "$png" rgb:"$CASE_DIR/saved.rgb"
  convert "$CASE_DIR/again.png" rgb:"$CASE_DIR/again.rgb"
  cmp -s "$CASE_DIR/saved.rgb" "$CASE_DIR/again.rgb" || fail "the native renderer drew another picture"
  echo "ok: the native renderer draws the History picture byte for byte"

  note "Telescope chosen and Change now: a telescope picture, drawn again natively"
  ctl post "$(main_window)" "$WM_COMMAND" "$ID_SETTINGS" 0
  sheet=$(ctl wait '#32770' "$CAPTION" 30000 vis) || fail "no sheet"
  ctl page "$sheet" 1 >/dev/null
  wait_until 10 settings_shows || fail "the Settings page does not show"
  settings=$(ctl curpage "$sheet")
  box=$(ctl item "$settings" "$IDC_LOOK_BOX") || fail "no Look box"
  choose 2
  expect "$(value SceneStyle)" "REG_DWORD 0x2" "Teleskop chosen"
  ctl click "$settings" "$IDC_CHANGENOW" >/dev/null
  wait_until 120 saved 2 || fail "Change now left no second History picture"
  close_sheet
  exit_app
  png=$(ls -t "$history"/skyloom-*.png | head -n 1)
  redrawn "$png" 2
  alike "$png" "$CASE_DIR/again.png" 1024 || fail "the native renderer drew another telescope picture"
  cp "$png" "$ARTIFACT_DIR/look_telescope_history.png"
fi
