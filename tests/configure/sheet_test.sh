#!/usr/bin/env bash
# The configuration sheet of the real skyloom.exe under Wine, driven from
# outside with ctl.exe: opening and page switching, the Settings page writing
# the registry, languages, links caught by the browser hook, handle leaks and
# hand-edited values. Screenshots go to ARTIFACTS as PNG.
#   sheet_test.sh SKYLOOM_EXE CTL_EXE SOURCE_DIR ARTIFACTS
set -uo pipefail
exe=$(realpath "$1") src=$(realpath "$3") artifacts=$(realpath -m "$4")
CTL_EXE=$(realpath "$2")
source "$src/tests/wine/winetest.sh"
KEEP_GOING=1
rm -rf "$artifacts"
mkdir -p "$artifacts"
# Its own prefix and display: the test owns the program's registry key and the screen.
wine_env_start "$artifacts/prefix" 1024x768x24 || exit 1
# Without a window manager a managed window waits 2 s for X to confirm each
# hide; the 50 openings below would pay it every time.
wine_reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f

CAPTION=' Skyloom - Astronomical Wallpaper Generator'
install=$WINEPREFIX/drive_c/skyloom
export URL_LOG=$artifacts/urls.log

section() { echo "== $1 (at ${SECONDS}s)"; }
ctl_batch_start
win_constants
# The driver reads a value in its own process: no Wine start per reading.
reg_get() { ctl regget 'Software\Quillon\Skyloom' "$1"; }
sheet_count() { ctl list | awk -F'\t' -v c="$CAPTION" '$5 == c && $3 == 1' | wc -l; }
page() { ctl curpage "$sheet"; }
# Control ids a page is recognised by.
page_index() {
  local p; p=$(page)
  if ctl item "$p" "$IDC_LANGUAGE_BOX" >/dev/null; then echo 0
  elif ctl item "$p" "$IDC_SLIDER_SUNS" >/dev/null; then echo 1
  elif ctl item "$p" "$IDC_PRODUCT1_MOREINFO" >/dev/null; then echo 2
  else echo none; fi
}
url_lines() { [ -f "$URL_LOG" ] && wc -l <"$URL_LOG" || echo 0; }
# Waits until the URL log has N lines (the browser hook runs asynchronously).
# Every open starts a Wine process of its own, which a loaded machine can
# start seconds late.
wait_urls() {
  for _ in $(seq 300); do [ "$(url_lines)" -ge "$1" ] && break; sleep 0.1; done
  sleep 0.3
}
shot() { import -window root -display "$DISPLAY" "$artifacts/$1.png"; }
# Pixels inside a control's rectangle whose colour is near R,G,B.
colour_pixels() {  # colour_pixels PAGE ID R G B
  local r; r=$(ctl rect "$1" "$2")
  set -- $r "$3" "$4" "$5"
  import -window root -display "$DISPLAY" -crop "$(($3 - $1))x$(($4 - $2))+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
    awk -v R="$5" -v G="$6" -v B="$7" -F'[(),]' 'NR > 1 {
      d = ($3 - R) ^ 2 + ($4 - G) ^ 2 + ($5 - B) ^ 2; if (d < 1200) n++ } END { print n + 0 }'
}
start_skyloom() {
  set_app_clock
  (cd "$install" && env "${APP_CLOCK[@]}" "$WINE" skyloom.exe "$@" </dev/null >/dev/null 2>&1) &
  skyloom_pid=$!
  main=$(ctl wait SkyloomWindowClass Skyloom 20000)
}
open_sheet_wait() { sheet=$(ctl wait '#32770' "$CAPTION" 20000 vis); sleep 0.5; }
stop_skyloom() {
  [ -n "${main:-}" ] && ctl post "$main" "$WM_CLOSE" 0 0
  for _ in $(seq 100); do kill -0 "$skyloom_pid" 2>/dev/null || break; sleep 0.1; done
  wait "$skyloom_pid" 2>/dev/null
}
win_pid() { ctl list | awk -F'\t' -v h="$1" '$1 == h { print $2 }'; }

# The installation: program, language files and the local translations page.
mkdir -p "$install"
cp "$exe" "$install/skyloom.exe"
cp "$src/data/text_english.ini" "$install/"
if [ -f "$src/data/text_german.ini" ]; then
  cp "$src/data/text_german.ini" "$install/"
else
  cp "$src/tests/configure/text_german.ini" "$install/"
fi
[ -f "$src/data/sky_translations.htm" ] && cp "$src/data/sky_translations.htm" "$install/" ||
  echo '<html><body>translations</body></html>' >"$install/sky_translations.htm"
reg_set_sz AppDir 'C:\skyloom'
# Distinct custom colours, so the Choose labels can be found on screen.
reg_set_dword CustomSunColor 0x0000ff       # red
reg_set_dword CustomNebulaColor 0x008000    # green, dark enough to need no swatch
reg_set_dword DarkPatchesInNebulae 0        # not one of the nine defaults
text() { ctl text "$1" "$2"; }
ini() { awk -F= -v k="$2" '$1 == k { sub(/\r$/, "", $2); print $2 }' "$install/text_$1.ini"; }

section "-CONFIGURE opens the sheet on the Introduction page and counts once"
start_skyloom -CONFIGURE
open_sheet_wait
[ -n "$sheet" ] || { fail "no sheet"; exit 1; }
expect "$(reg_get UCC)" 0x1 "UCC after the first opening"
expect "$(page_index)" 0 "start page"
expect "$(reg_get CurrentConfigureSheet)" 0x0 "CurrentConfigureSheet"
expect "$(ctl children "$sheet" | awk -F'\t' -v id="$IDCANCEL" '$2 == id { print $3 }')" 0 "Cancel hidden"
expect "$(ctl children "$sheet" | awk -F'\t' -v id="$ID_APPLY_NOW" '$2 == id && $3 == 1' | wc -l)" 0 "no Apply button"
read -r ok_l _ ok_r _ <<<"$(ctl rect "$sheet" "$IDOK")"
read -r cancel_l _ _ _ <<<"$(ctl rect "$sheet" "$IDCANCEL")"
gap=$((cancel_l - ok_r))
[ "$gap" -ge 106 ] && [ "$gap" -le 120 ] && echo "ok: OK moved 106 px left (gap $gap)" || fail "OK/Cancel gap $gap"
expect "$(ctl tabs "$sheet" | paste -sd'|')" "$(ini english T_INTRODUCTION)|$(ini english T_SETTINGS)|$(ini english T_OTHERPRODUCTS)" "English tab titles"
intro=$(page)
expect "$(ctl combo "$intro" "$IDC_LANGUAGE_BOX" | paste -sd'|')" "*english|german|< labels >" "language box"
expect "$(text "$intro" "$IDC_VERSION")" "$(ini english T_VERSION) $PRODUCT_VERSION  -  $(date -d "$(stat -c %y "$exe")" '+%b %-d %Y')" "version line"

section "the tray's Settings item and a second -CONFIGURE switch the open sheet"
ctl post "$main" "$WM_COMMAND" "$ID_SETTINGS" 0; sleep 0.7
expect "$(page_index)" 1 "Settings page after ID_SETTINGS"
expect "$(sheet_count)" 1 "one sheet"
expect "$(reg_get UCC)" 0x1 "UCC after a page switch"
expect "$(reg_get CurrentConfigureSheet)" 0x1 "CurrentConfigureSheet after ID_SETTINGS"
# The exit code as Windows reports it (see exit_app in tests/shell/integration/case.sh).
expect "$(ctl run 'C:\skyloom\skyloom.exe' -configure)" 0 "second instance exit code"
sleep 0.7
expect "$(page_index)" 0 "Introduction page after a second -configure"
expect "$(sheet_count)" 1 "still one sheet"
expect "$(reg_get UCC)" 0x1 "UCC after the forwarded request"

section "Settings page"
ctl page "$sheet" 1; sleep 0.5
settings=$(page)
slider() { ctl send "$(ctl item "$settings" "$1")" "$TBM_GETPOS" 0 0; }
sliders() { echo "$(slider "$IDC_SLIDER_SUNS") $(slider "$IDC_SLIDER_STARS") $(slider "$IDC_SLIDER_NEBULAE")"; }
# slide ID POSITION: the thumb moved there and let go, as a user drags it.
slide() {
  local bar; bar=$(ctl item "$settings" "$1")
  ctl send "$bar" "$TBM_SETPOS" 1 "$2" >/dev/null
  ctl send "$settings" "$WM_HSCROLL" $((($2 << 16) | TB_THUMBPOSITION)) "0x$bar" >/dev/null
}
# press ID: a click on a button of the Settings page.
press() { ctl post "$(ctl item "$settings" "$1")" "$BM_CLICK" 0 0; }
checked() { ctl send "$(ctl item "$settings" "$1")" "$BM_GETCHECK" 0 0; }
expect "$(sliders)" "150 349 219" "default slider positions"
slide "$IDC_SLIDER_STARS" 350
expect "$(reg_get FactorNumStars)" 0x3eb33333 "stars slider at 350 stores 0.35f"
# Radio buttons and the check box write at once.
while read -r button name value; do
  press "${!button}"; sleep 0.2
  expect "$(reg_get "$name")" "$value" "$button stores $name"
done <<'CASES'
IDC_EVERY15MINUTES TextureTimerEnum 0x0
IDC_EVERY30MINUTES TextureTimerEnum 0x1
IDC_EVERYDAY TextureTimerEnum 0x3
IDC_NEVER TextureTimerEnum 0x4
IDC_EVERYHOUR TextureTimerEnum 0x2
IDC_SUN_RANDOM SunColorEnum 0x1
IDC_SUN_MIXTURE SunColorEnum 0x2
IDC_NEBULA_RANDOM NebulaColorEnum 0x1
IDC_NEBULA_MIXTURE NebulaColorEnum 0x2
IDC_SUNFLARES ShowSunFlare 0x0
IDC_SUNFLARES ShowSunFlare 0x1
CASES
press "$IDC_NEVER"; sleep 0.2    # leave non-defaults behind
sleep 0.5
red=$(colour_pixels "$settings" "$IDC_SUN_CHOOSE" 255 0 0)
green=$(colour_pixels "$settings" "$IDC_NEBULA_CHOOSE" 0 128 0)
[ "$red" -gt 5 ] && echo "ok: sun Choose label drawn red ($red px)" || fail "sun Choose label not red ($red px)"
[ "$green" -gt 5 ] && echo "ok: nebula Choose label drawn green ($green px)" || fail "nebula Choose label not green ($green px)"
other=$(colour_pixels "$settings" "$IDC_SUN_RANDOM" 255 0 0)
expect "$other" 0 "Random label not red"

section "a cancelled colour chooser keeps the colour and leaves the scheme at 0"
press "$IDC_SUN_CHOOSE"
box=
for _ in $(seq 50); do
  box=$(ctl list | awk -F'\t' -v c="$CAPTION" '$3 == 1 && $4 == "#32770" && $5 != c { print $1 }' | head -1)
  [ -n "$box" ] && break; sleep 0.1
done
[ -n "$box" ] && shot chooser && ctl post "$box" "$WM_COMMAND" "$IDCANCEL" 0 || fail "no colour chooser"
sleep 0.5
expect "$(reg_get SunColorEnum)" 0x0 "SunColorEnum after cancelled chooser"
expect "$(reg_get CustomSunColor)" 0xff "CustomSunColor kept"

section "restore defaults resets exactly the nine values"
# Non-default values first: suns at 500, random colours, no flares, never.
slide "$IDC_SLIDER_SUNS" 500
for id in "$IDC_SUN_RANDOM" "$IDC_NEBULA_RANDOM" "$IDC_SUNFLARES" "$IDC_NEVER"; do press "$id"; sleep 0.2; done
expect "$(reg_get FactorNumSuns) $(reg_get SunColorEnum) $(reg_get NebulaColorEnum) $(reg_get ShowSunFlare)" "0x3f000000 0x1 0x1 0x0" "non-default values before restore"
reg_export "$KEY" "$artifacts/before.reg" || fail "reg export before restore"
press "$IDC_RESTOREDEFAULTS"; sleep 0.7
reg_export "$KEY" "$artifacts/after.reg" || fail "reg export after restore"
changed=$(diff <(sort "$artifacts/before.reg") <(sort "$artifacts/after.reg") |
          awk '/^>/ { print substr($2, 1) }' | sort | paste -sd' ')
expect "$changed" '"CustomNebulaColor"=dword:00660000 "CustomSunColor"=dword:00ffffff "FactorNumSuns"=dword:3e19999a "NebulaColorEnum"=dword:00000002 "ShowSunFlare"=dword:00000001 "SunColorEnum"=dword:00000000 "TextureTimerEnum"=dword:00000002' "values changed by restore"
for v in FactorNumStars:0x3eb33333 FactorNumNebulae:0x3e6147ae DarkPatchesInNebulae:0x0 UCC:0x1 AppDir:C:\\skyloom; do
  expect "$(reg_get "${v%%:*}")" "${v#*:}" "${v%%:*} after restore"
done
expect "$(sliders)" "150 349 219" "sliders after restore"
expect "$(checked "$IDC_EVERYHOUR") $(checked "$IDC_SUN_CHOOSE") $(checked "$IDC_NEBULA_MIXTURE") $(checked "$IDC_SUNFLARES")" \
  "$BST_CHECKED $BST_CHECKED $BST_CHECKED $BST_CHECKED" "every hour, Choose, Mixture and flares checked after restore"

section "change now runs a change while the sheet stays open"
find "$WINEPREFIX/drive_c" -name skyloom.bmp -delete
press "$IDC_CHANGENOW"
for _ in $(seq 600); do [ -n "$(find "$WINEPREFIX/drive_c" -name skyloom.bmp)" ] && break; sleep 0.1; done
[ -n "$(find "$WINEPREFIX/drive_c" -name skyloom.bmp)" ] && echo "ok: wallpaper written" || fail "no wallpaper after change now"
sleep 1
expect "$(sheet_count)" 1 "sheet still open after change now"
shot settings_after_change

section "languages: german re-titles every tab at once, < labels > shows the keys"
select_language() {  # select_language POSITION
  local box; box=$(ctl item "$intro" "$IDC_LANGUAGE_BOX")
  ctl send "$box" "$CB_SETCURSEL" "$1" 0 >/dev/null
  ctl send "$intro" "$WM_COMMAND" $(((CBN_SELCHANGE << 16) | IDC_LANGUAGE_BOX)) "0x$box" >/dev/null
  sleep 0.5
}
ctl page "$sheet" 0; sleep 0.4
select_language 1
expect "$(reg_get CurrentLanguage)" german "CurrentLanguage after choosing german"
expect "$(ctl tabs "$sheet" | paste -sd'|')" "$(ini german T_INTRODUCTION)|$(ini german T_SETTINGS)|$(ini german T_OTHERPRODUCTS)" "German tab titles"
expect "$(text "$intro" "$IDC_VISIT")" "$(ini german T_VISIT)" "German visit button"
for p in 0 1 2; do ctl page "$sheet" $p; sleep 0.6; shot "german_page$p"; done
expect "$(text "$(page)" "$IDC_PRODUCT1_MOREINFO")" "$(ini german T_MOREINFO)" "German link text on Other products"
ctl page "$sheet" 0; sleep 0.4
select_language 2
expect "$(reg_get CurrentLanguage)" "" "CurrentLanguage for < labels >"
expect "$(ctl tabs "$sheet" | paste -sd'|')" "T_INTRODUCTION|T_SETTINGS|T_OTHERPRODUCTS" "key names as tab titles"
expect "$(text "$intro" "$IDC_VISIT")" T_VISIT "key name on the visit button"
shot labels_page0
select_language 0
for p in 0 1 2; do ctl page "$sheet" $p; sleep 0.6; shot "english_page$p"; done
expect "$(ctl tabs "$sheet" | paste -sd'|')" "$(ini english T_INTRODUCTION)|$(ini english T_SETTINGS)|$(ini english T_OTHERPRODUCTS)" "English again"

section "links open once per click"
rm -f "$URL_LOG"
click() {  # click PAGE ID [double]: the left button at (4, 4) of the control
  local h at=$(((4 << 16) | 4)); h=$(ctl item "$1" "$2")
  ctl post "$h" "$WM_LBUTTONDOWN" "$MK_LBUTTON" "$at"; ctl post "$h" "$WM_LBUTTONUP" 0 "$at"
  if [ "${3:-}" = double ]; then
    ctl post "$h" "$WM_LBUTTONDBLCLK" "$MK_LBUTTON" "$at"; ctl post "$h" "$WM_LBUTTONUP" 0 "$at"
  fi
}
press_on() { ctl post "$(ctl item "$1" "$2")" "$BM_CLICK" 0 0; }  # press_on PAGE ID: a button
# opens_one COMMAND...: one click, then its address. On a loaded machine Wine
# now and then loses the process an open starts; one such loss in the whole
# section is clicked again and said, a second fails the case.
lost_opens=0
opens_one() {
  local before; before=$(url_lines)
  "$@"
  wait_urls $((before + 1))
  if [ "$(url_lines)" -le "$before" ] && [ $lost_opens = 0 ]; then
    lost_opens=1
    echo "note: '$*' opened nothing in 30 s; clicked once more"
    "$@"
    wait_urls $((before + 1))
  fi
}
ctl page "$sheet" 0; sleep 0.4
opens_one click "$intro" "$IDC_WEB_LINK"
opens_one click "$intro" "$IDC_EMAIL_LINK" double
opens_one press_on "$intro" "$IDC_VISIT"
opens_one click "$intro" "$IDC_TRANSLATIONS_LINK"
ctl page "$sheet" 2; sleep 0.5
products=$(page)
for id in "$IDC_PRODUCT1_MOREINFO" "$IDC_PRODUCT1_DOWNLOAD" "$IDC_PRODUCT1_PURCHASE" \
          "$IDC_PRODUCT2_MOREINFO" "$IDC_PRODUCT2_DOWNLOAD" "$IDC_PRODUCT2_PURCHASE" \
          "$IDC_PRODUCT3_MOREINFO" "$IDC_PRODUCT3_DOWNLOAD" "$IDC_PRODUCT3_PURCHASE"; do
  opens_one click "$products" "$id"
done
opens_one click "$products" "$IDC_PRODUCT2_DOWNLOAD" double
# A second open of one click would come as soon as the first.
sleep 1
expected_urls="https://www.example.com/skyloom/
mailto:sky@example.com
https://www.example.com/skyloom/
file:///$WINEPREFIX/dosdevices/c:/skyloom/sky_translations.htm
https://www.example.com/tidewatch/
https://download.example.org/quillon/tidewatch_setup.exe
https://www.example.com/tidewatch/buy.htm
https://www.example.com/emberclock/
https://download.example.org/quillon/emberclock_setup.exe
https://www.example.com/emberclock/buy.htm
https://www.example.com/leafcast/
https://download.example.org/quillon/leafcast_setup.exe
https://www.example.com/leafcast/buy.htm
https://download.example.org/quillon/emberclock_setup.exe"
# The hook runs asynchronously, so the order of the lines is not checked.
expect "$(sort "$URL_LOG" | sed 's#file:///*#file:///#' | paste -sd' ')" "$(echo "$expected_urls" | sed 's#file:///*#file:///#' | sort | paste -sd' ')" "addresses opened, once per click"

section "hand cursor over a link, default cursor elsewhere"
ctl page "$sheet" 0; sleep 0.4
read -r l t r b <<<"$(ctl rect "$intro" "$IDC_WEB_LINK")"
ctl cursor $(((l + r) / 2)) $(((t + b) / 2)); sleep 0.2
moved=$(((WM_MOUSEMOVE << 16) | HTCLIENT))
expect "$(ctl send "$intro" "$WM_SETCURSOR" "0x$(ctl item "$intro" "$IDC_WEB_LINK")" "$moved")" 1 "set-cursor over the web link handled"
ctl cursor 5 5; sleep 0.2
expect "$(ctl send "$intro" "$WM_SETCURSOR" "0x$intro" "$moved")" 0 "set-cursor off the links left to the default"

section "closing on Other products remembers it"
ctl page "$sheet" 2; sleep 0.4
ctl post "$sheet" "$PSM_PRESSBUTTON" "$PSBTN_OK" 0
ctl gone "$sheet" 10000 && echo "ok: sheet closed" || fail "sheet did not close"
expect "$(reg_get CurrentConfigureSheet)" 0x2 "CurrentConfigureSheet after closing on Other products"

section "the next opening starts on Other products, also after a restart"
ctl post "$main" "$WM_COMMAND" "$ID_CONFIGURE" 0
open_sheet_wait
expect "$(page_index)" 2 "page of the next opening"
expect "$(reg_get UCC)" 0x2 "UCC after the second opening"
ctl post "$sheet" "$PSM_PRESSBUTTON" "$PSBTN_OK" 0; ctl gone "$sheet" 10000
stop_skyloom
# No scheduled change may run in the middle of the handle count below.
reg_set_dword TextureTimerEnum 4
start_skyloom -CONFIGURE
open_sheet_wait
expect "$(page_index)" 2 "page after a restart with -CONFIGURE"
ctl post "$sheet" "$PSM_PRESSBUTTON" "$PSBTN_OK" 0; ctl gone "$sheet" 10000

section "50 openings leak no GDI object or cursor"
pid=$(win_pid "$main")
ctl cycles "$main" "$CAPTION" 1 "$ID_SETTINGS" || fail "cycle"
before=$(ctl gdi "$pid")
ctl cycles "$main" "$CAPTION" 50 "$ID_SETTINGS" || fail "cycles"
after=$(ctl gdi "$pid")
# Wine's own caches move the count by a few objects either way; anything kept
# per opening (a font, a bitmap, a cursor copy is four objects) adds 50 or more.
if [ -n "$before" ] && [ -n "$after" ] && [ $((after - before)) -lt 25 ]; then
  echo "ok: GDI objects $before before and $after after 50 more openings"
else
  fail "GDI objects grew from '$before' to '$after' over 50 openings"
fi
expect "$(reg_get UCC)" 0x36 "UCC counts every opening (54)"
stop_skyloom

section "hand-edited values out of range, no AppDir"
reg_set_dword CurrentConfigureSheet 7
reg_set_dword TextureTimerEnum 9
reg_set_dword SunColorEnum 5
reg_set_dword NebulaColorEnum 5
reg_set_sz AppDir ''
rm -f "$URL_LOG"
start_skyloom -CONFIGURE
open_sheet_wait
[ -n "$sheet" ] && echo "ok: sheet opens with CurrentConfigureSheet 7" || fail "no sheet with bad values"
ctl page "$sheet" 1; sleep 0.5
settings=$(page)
checked_count=0
for id in "$IDC_EVERY15MINUTES" "$IDC_EVERY30MINUTES" "$IDC_EVERYHOUR" "$IDC_EVERYDAY" "$IDC_NEVER" \
          "$IDC_SUN_CHOOSE" "$IDC_SUN_RANDOM" "$IDC_SUN_MIXTURE" \
          "$IDC_NEBULA_CHOOSE" "$IDC_NEBULA_RANDOM" "$IDC_NEBULA_MIXTURE"; do
  checked_count=$((checked_count + $(checked "$id")))
done
expect "$checked_count" 0 "no radio button for out-of-range values"
expect "$(reg_get TextureTimerEnum) $(reg_get SunColorEnum)" "0x9 0x5" "showing the page writes nothing"
shot out_of_range_page1
ctl page "$sheet" 0; sleep 0.4
intro=$(page)
expect "$(ctl combo "$intro" "$IDC_LANGUAGE_BOX" | paste -sd'|')" "*< labels >" "no language files: only < labels >"
click "$intro" "$IDC_TRANSLATIONS_LINK"
sleep 2
expect "$(url_lines)" 0 "? with an empty AppDir opens nothing"
kill -0 "$skyloom_pid" 2>/dev/null && echo "ok: still running" || fail "skyloom ended"
ctl post "$sheet" "$PSM_PRESSBUTTON" "$PSBTN_OK" 0
ctl gone "$sheet" 10000
stop_skyloom

section "the Choose labels stay readable in any colour, on a light or a dark page"
# Pixels inside a control's rectangle of exactly R,G,B.
exact_pixels() {  # exact_pixels PAGE ID R G B
  local r; r=$(ctl rect "$1" "$2")
  set -- $r "$3" "$4" "$5"
  import -window root -display "$DISPLAY" -crop "$(($3 - $1))x$(($4 - $2))+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
    awk -v R="$5" -v G="$6" -v B="$7" -F'[(),]' 'NR > 1 && $3 == R && $4 == G && $5 == B { n++ } END { print n + 0 }'
}
crop_shot() {  # crop_shot PAGE ID NAME
  local r; r=$(ctl rect "$1" "$2")
  set -- $r "$3"
  import -window root -display "$DISPLAY" -crop "$(($3 - $1))x$(($4 - $2))+$1+$2" +repage "$artifacts/$5.png"
}
# One opening of the Settings page with the sun colour R G B in LANGUAGE.
open_with_sun_colour() {  # LANGUAGE R G B
  reg_set_sz AppDir 'C:\skyloom'
  reg_set_sz CurrentLanguage "$1"
  reg_set_dword SunColorEnum 0
  reg_set_dword CurrentConfigureSheet 1
  reg_set_dword CustomSunColor $(($2 | ($3 << 8) | ($4 << 16)))
  start_skyloom -CONFIGURE
  open_sheet_wait
  settings=$(page)
}
close_sheet() { ctl post "$sheet" "$PSM_PRESSBUTTON" "$PSBTN_OK" 0; ctl gone "$sheet" 10000; stop_skyloom; }
# The light page's own colour, read off the screen beside the sun group.
open_with_sun_colour english 255 255 255
read -r gl gt _ _ <<<"$(ctl rect "$settings" "$IDC_SUNCOLOR_GROUP")"
face=$(import -window root -display "$DISPLAY" -crop "1x1+$((gl - 3))+$((gt + 20))" +repage -depth 8 txt:- 2>/dev/null |
       awk -F'[(),]' 'NR == 2 { print $3, $4, $5 }')
close_sheet
echo "page colour: $face"
# CASE: page theme, language, sun colour name and R G B, text colour R G B,
# whether a swatch of the sun colour shows.
while read -r theme lang name r g b tr tg tb swatch; do
  [ "$r" = page ] && read -r r g b <<<"$face"
  if [ "$theme" = dark ]; then   # the page and text colours, as a dark theme sets them
    # Without a visual style the page is the button face.
    wine_reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive /d 0 /f ||
      fail "no ThemeActive 0"
    for element in "$COLOR_BTNFACE 32 32 32" "$COLOR_WINDOWTEXT 255 255 255" "$COLOR_BTNTEXT 255 255 255"; do
      ctl syscolor $element || fail "SetSysColors $element"
    done
  fi
  open_with_sun_colour "$lang" "$r" "$g" "$b"
  read -r gl gt _ _ <<<"$(ctl rect "$settings" "$IDC_SUNCOLOR_GROUP")"
  page_now=$(import -window root -display "$DISPLAY" -crop "1x1+$((gl - 3))+$((gt + 20))" +repage -depth 8 txt:- 2>/dev/null |
             awk -F'[(),]' 'NR == 2 { print $3, $4, $5 }')
  want_page=$face
  [ "$theme" = dark ] && want_page="32 32 32"
  expect "$page_now" "$want_page" "$theme page, $lang: page colour"
  [ "$page_now" != "$tr $tg $tb" ] || fail "$theme page, $lang: text and page both $page_now"
  text_px=$(exact_pixels "$settings" "$IDC_SUN_CHOOSE" "$tr" "$tg" "$tb")
  swatch_px=$(exact_pixels "$settings" "$IDC_SUN_CHOOSE" "$r" "$g" "$b")
  crop_shot "$settings" "$IDC_SUNCOLOR_GROUP" "sun_label_${theme}_${lang}_${name}"
  [ "$name" = white ] && shot "settings_${theme}_${lang}_white"
  what="$theme page, $lang, sun colour $name ($r $g $b)"
  [ "$text_px" -ge 10 ] && echo "ok: $what: label text in $tr $tg $tb ($text_px px)" ||
    fail "$what: label text not in $tr $tg $tb ($text_px px)"
  if [ "$swatch" = yes ] && [ "$r $g $b" != "$face" ] && [ "$theme $r $g $b" != "dark 32 32 32" ]; then
    # The swatch's inside: at least 7 x 7 pixels of the colour beside the text.
    [ "$swatch_px" -ge 49 ] && echo "ok: $what: swatch shown ($swatch_px px)" || fail "$what: no swatch ($swatch_px px)"
  fi
  close_sheet
done <<'CASES'
light english white 255 255 255 0 0 0 yes
light english black 0 0 0 0 0 0 no
light english page page - - 0 0 0 yes
light german white 255 255 255 0 0 0 yes
light german black 0 0 0 0 0 0 no
light german page page - - 0 0 0 yes
dark english white 255 255 255 255 255 255 no
dark english page 32 32 32 255 255 255 yes
dark german black 0 0 0 255 255 255 yes
CASES

for f in "$artifacts"/*.png; do convert "$f" -trim +repage "$f"; done
echo "screenshots: $artifacts"
finish_checks "configuration sheet"
