#!/usr/bin/env bash
# The configuration sheet opens and shows each of its pages with its texts and
# values: the short check for a build whose full sheet test would take too
# long (the shipped 32-bit one, under emulation). A screenshot of every page
# goes to the artifacts.
# sheet_pages.sh SKYLOOM_EXE CTL_EXE DATA_DIR ARTIFACTS
SKYLOOM_EXE=$(realpath "$1") CTL_EXE=$(realpath "$2") DATA_DIR=$(realpath "$3")
ARTIFACT_DIR=$(realpath -m "$4")
CASE_ROOT=$ARTIFACT_DIR
source "$(dirname "$0")/../shell/integration/case.sh"
case_start sheet_pages 1024x768x24
set_app_dir
CAPTION=' Skyloom - Astronomical Wallpaper Generator'
ini() { awk -F= -v k="$1" '$1 == k { sub(/\r$/, "", $2); print $2 }' "$APP/text_english.ini"; }

start_app -CONFIGURE
main_window >/dev/null
sheet=$(ctl wait '#32770' "$CAPTION" 30000 vis) || fail "no sheet"
expect "$(value UCC)" "REG_DWORD 0x1" "UCC after the first opening"

page_shows() {  # page_shows CONTROL: the current page has the control
  local p
  p=$(ctl curpage "$sheet") && ctl item "$p" "$1" >/dev/null
}
remembered() {  # remembered INDEX
  [ "$(value CurrentConfigureSheet)" = "REG_DWORD 0x$1" ]
}
# page INDEX CONTROL: switches to the page and waits until it shows; its hwnd.
page() {
  ctl page "$sheet" "$1" >/dev/null
  wait_until 10 page_shows "$2" || fail "page $1 does not show"
  wait_until 10 remembered "$1" || fail "CurrentConfigureSheet is '$(value CurrentConfigureSheet)' on page $1"
  ctl curpage "$sheet"
}
slider() { ctl send "$(ctl item "$1" "$2")" "$TBM_GETPOS" 0 0; }

intro=$(page 0 "$IDC_LANGUAGE_BOX")
expect "$(ctl text "$intro" "$IDC_VISIT")" "$(ini T_VISIT)" "Introduction: the visit button"
expect "$(ctl combo "$intro" "$IDC_LANGUAGE_BOX" | paste -sd'|')" "*english|< labels >" "Introduction: the languages"
import -window root -display "$DISPLAY" "$ARTIFACT_DIR/page0.png"

settings=$(page 1 "$IDC_SLIDER_SUNS")
expect "$(slider "$settings" "$IDC_SLIDER_SUNS") $(slider "$settings" "$IDC_SLIDER_STARS") \
$(slider "$settings" "$IDC_SLIDER_NEBULAE")" "150 349 219" "Settings: the default slider positions"
expect "$(ctl send "$(ctl item "$settings" "$IDC_EVERYHOUR")" "$BM_GETCHECK" 0 0)" "$BST_CHECKED" "Settings: every hour"
import -window root -display "$DISPLAY" "$ARTIFACT_DIR/page1.png"

products=$(page 2 "$IDC_PRODUCT1_MOREINFO")
expect "$(ctl text "$products" "$IDC_PRODUCT1_MOREINFO")" "$(ini T_MOREINFO)" "Other products: the first link"
import -window root -display "$DISPLAY" "$ARTIFACT_DIR/page2.png"

ctl post "$sheet" "$PSM_PRESSBUTTON" "$PSBTN_OK" 0
ctl gone "$sheet" 10000 || fail "the sheet did not close"
expect "$(value CurrentConfigureSheet)" "REG_DWORD 0x2" "the page it closed on is remembered"
exit_app
