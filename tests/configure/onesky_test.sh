#!/usr/bin/env bash
# The Settings page's "One sky across all monitors" check box in the real
# skyloom.exe under Wine: below the Look list, in the page's language
# (English, German), enabled only with the telescope look, writing
# SkyAcrossMonitors when clicked and 0 again with Restore Defaults; a stored
# value it does not take (7) shows unchecked. Screenshots go to ARTIFACTS.
# onesky_test.sh SKYLOOM_EXE CTL_EXE DATA_DIR ARTIFACTS
SKYLOOM_EXE=$(realpath "$1") CTL_EXE=$(realpath "$2") DATA_DIR=$(realpath "$3")
ARTIFACT_DIR=$(realpath -m "$4")
CASE_ROOT=$ARTIFACT_DIR
# ctl reads every window text wide and prints it as UTF-8, as the files are decoded.
export CTL_TEXT=utf8
source "$(dirname "$0")/../shell/integration/case.sh"
case_start onesky 1024x768x24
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
settings_shows() { ctl item "$(ctl curpage "$sheet")" "$IDC_ONESKY" >/dev/null; }
checked() { ctl send "$(ctl item "$settings" "$IDC_ONESKY")" "$BM_GETCHECK" 0 0; }
choose() {  # choose INDEX: as a user's pick does it
  ctl send "$box" "$CB_SETCURSEL" "$1" 0 >/dev/null
  ctl send "$settings" "$WM_COMMAND" $(((CBN_SELCHANGE << 16) | IDC_LOOK_BOX)) "0x$box" >/dev/null
}
close_sheet() {
  ctl post "$sheet" "$PSM_PRESSBUTTON" "$PSBTN_OK" 0
  ctl gone "$sheet" 10000 || fail "the sheet did not close"
}
# below LOWER UPPER: the first control's rectangle starts below the second's.
below() {
  local lower upper
  lower=$(ctl rect "$settings" "$1") upper=$(ctl rect "$settings" "$2")
  [ "$(cut -d' ' -f2 <<<"$lower")" -ge "$(cut -d' ' -f4 <<<"$upper")" ]
}

note "English, the telescope look stored: the box is there, enabled, unchecked"
reg_set_dword SceneStyle 2
reg_set_dword SkyAcrossMonitors 7
open_settings
expect "$(ctl text "$settings" "$IDC_ONESKY")" "$(ini english T_ONESKY)" "the check box's text"
below "$IDC_ONESKY" "$IDC_LOOK_BOX" || fail "the check box is not below the Look list"
expect "$(ctl enabled "$settings" "$IDC_ONESKY")" 1 "enabled with the telescope look"
expect "$(checked)" 0 "SkyAcrossMonitors 7 shows unchecked"
ctl click "$settings" "$IDC_ONESKY" >/dev/null
expect "$(value SkyAcrossMonitors)" "REG_DWORD 0x1" "a click turns it on"
expect "$(checked)" 1 "and checks it"
import -window root -display "$DISPLAY" "$ARTIFACT_DIR/onesky_english.png"
choose 0
expect "$(ctl enabled "$settings" "$IDC_ONESKY")" 0 "Classic chosen: greyed out"
expect "$(value SkyAcrossMonitors)" "REG_DWORD 0x1" "the setting stays for when the telescope comes back"
ctl click "$settings" "$IDC_RESTOREDEFAULTS" >/dev/null
expect "$(value SkyAcrossMonitors)" "REG_DWORD 0x0" "Restore Defaults turns it off"
expect "$(checked)" 0 "and clears it"
close_sheet
exit_app

note "German: the same box in German"
reg_set_sz CurrentLanguage german
reg_set_dword SceneStyle 2
reg_set_dword SkyAcrossMonitors 1
open_settings
expect "$(ctl text "$settings" "$IDC_ONESKY")" "$(ini german T_ONESKY)" "the German text"
expect "$(ctl enabled "$settings" "$IDC_ONESKY")" 1 "enabled with the telescope look"
expect "$(checked)" 1 "SkyAcrossMonitors 1 shows checked"
# The page paints its controls after it shows; the picture waits for them.
sleep 1
import -window root -display "$DISPLAY" "$ARTIFACT_DIR/onesky_german.png"
close_sheet
exit_app
