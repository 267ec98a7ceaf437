#!/usr/bin/env bash
# The configuration sheet of the real skyloom.exe under Wine, driven from
# outside with ctl.exe: opening and page switching, the Settings page writing
# the registry, languages, links caught by the browser hook, handle leaks and
# hand-edited values. Screenshots go to ARTIFACTS as PNG.
#   sheet_test.sh SKYLOOM_EXE CTL_EXE SOURCE_DIR ARTIFACTS
set -uo pipefail
exe=$(realpath "$1") ctl_exe=$(realpath "$2") src=$(realpath "$3") artifacts=$(realpath -m "$4")
source "$src/scripts/wine-env.sh"
rm -rf "$artifacts"
mkdir -p "$artifacts"
# Its own prefix and display: the test owns the program's registry key and the screen.
wine_env_start "$artifacts/prefix" 1024x768x24 || exit 1
# Without a window manager a managed window waits 2 s for X to confirm each
# hide; the 50 openings below would pay it every time.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null

KEY='HKCU\Software\Quillon\Skyloom'
CAPTION=' Skyloom - Astronomical Wallpaper Generator'
WM_COMMAND=0x111 ID_SETTINGS=32773 ID_CONFIGURE=32777
install=$WINEPREFIX/drive_c/skyloom
export URL_LOG=$artifacts/urls.log
failures=0

section() { echo "== $1 (at ${SECONDS}s)"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect() {  # expect ACTUAL EXPECTED WHAT
  if [ "$1" == "$2" ]; then echo "ok: $3"; else fail "$3: got '$1', expected '$2'"; fi
}
# One ctl process answers every command (tab-separated arguments).
coproc CTL_PROCESS { wine "$ctl_exe" batch 2>/dev/null; }
exec 7>&"${CTL_PROCESS[1]}" 8<&"${CTL_PROCESS[0]}"
ctl() {
  local IFS=$'\t' line status=1
  printf '%s\n' "$*" >&7
  while IFS= read -r line <&8; do
    line=${line%$'\r'}
    case $line in
      "<<rc "*) status=${line#<<rc }; status=${status%>>}; break ;;
    esac
    printf '%s\n' "$line"
  done
  return "$status"
}
reg_get() { ctl regget 'Software\Quillon\Skyloom' "$1"; }
reg_set_dword() { wine reg add "$KEY" /v "$1" /t REG_DWORD /d "$2" /f >/dev/null 2>&1 </dev/null; }
reg_set_sz() { wine reg add "$KEY" /v "$1" /t REG_SZ /d "$2" /f >/dev/null 2>&1 </dev/null; }
sheet_count() { ctl list | awk -F'\t' -v c="$CAPTION" '$5 == c && $3 == 1' | wc -l; }
page() { ctl curpage "$sheet"; }
# Control ids a page is recognised by.
page_index() {
  local p; p=$(page)
  if ctl item "$p" 1144 >/dev/null; then echo 0
  elif ctl item "$p" 1022 >/dev/null; then echo 1
  elif ctl item "$p" 1103 >/dev/null; then echo 2
  else echo none; fi
}
url_lines() { [ -f "$URL_LOG" ] && wc -l <"$URL_LOG" || echo 0; }
# Waits until the URL log has N lines (the browser hook runs asynchronously).
wait_urls() {
  for _ in $(seq 30); do [ "$(url_lines)" -ge "$1" ] && break; sleep 0.1; done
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
  (cd "$install" && wine skyloom.exe "$@" </dev/null >/dev/null 2>&1) &
  skyloom_pid=$!
  main=$(ctl wait SkyloomWindowClass Skyloom 20000)
}
open_sheet_wait() { sheet=$(ctl wait '#32770' "$CAPTION" 20000 vis); sleep 0.5; }
stop_skyloom() {
  [ -n "${main:-}" ] && ctl post "$main" 0x10 0 0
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
expect "$(ctl children "$sheet" | awk -F'\t' '$2 == 2 { print $3 }')" 0 "Cancel hidden"
expect "$(ctl children "$sheet" | awk -F'\t' '$2 == 12321 && $3 == 1' | wc -l)" 0 "no Apply button"
read -r ok_l _ ok_r _ <<<"$(ctl rect "$sheet" 1)"
read -r cancel_l _ _ _ <<<"$(ctl rect "$sheet" 2)"
gap=$((cancel_l - ok_r))
[ "$gap" -ge 106 ] && [ "$gap" -le 120 ] && echo "ok: OK moved 106 px left (gap $gap)" || fail "OK/Cancel gap $gap"
expect "$(ctl tabs "$sheet" | paste -sd'|')" "$(ini english T_INTRODUCTION)|$(ini english T_SETTINGS)|$(ini english T_OTHERPRODUCTS)" "English tab titles"
intro=$(page)
expect "$(ctl combo "$intro" 1144 | paste -sd'|')" "*english|german|< labels >" "language box"
expect "$(text "$intro" 1074)" "$(ini english T_VERSION) 2.2  -  $(date -d "$(stat -c %y "$exe")" '+%b %-d %Y')" "version line"

section "the tray's Settings item and a second -CONFIGURE switch the open sheet"
ctl post "$main" $WM_COMMAND $ID_SETTINGS 0; sleep 0.7
expect "$(page_index)" 1 "Settings page after ID_SETTINGS"
expect "$(sheet_count)" 1 "one sheet"
expect "$(reg_get UCC)" 0x1 "UCC after a page switch"
expect "$(reg_get CurrentConfigureSheet)" 0x1 "CurrentConfigureSheet after ID_SETTINGS"
(cd "$install" && wine skyloom.exe -configure </dev/null >/dev/null 2>&1); second=$?
expect "$second" 0 "second instance exit code"
sleep 0.7
expect "$(page_index)" 0 "Introduction page after a second -configure"
expect "$(sheet_count)" 1 "still one sheet"
expect "$(reg_get UCC)" 0x1 "UCC after the forwarded request"

section "Settings page"
ctl page "$sheet" 1; sleep 0.5
settings=$(page)
slider() { ctl send "$(ctl item "$settings" "$1")" 0x400 0 0; }   # TBM_GETPOS
expect "$(slider 1022) $(slider 1024) $(slider 1023)" "150 349 219" "default slider positions"
stars=$(ctl item "$settings" 1024)
ctl send "$stars" 0x405 1 350 >/dev/null                                 # TBM_SETPOS
ctl send "$settings" 0x114 $(((350 << 16) | 4)) "0x$stars" >/dev/null    # WM_HSCROLL TB_THUMBPOSITION
expect "$(reg_get FactorNumStars)" 0x3eb33333 "stars slider at 350 stores 0.35f"
# Radio buttons and the check box write at once.
while read -r id name value; do
  ctl post "$(ctl item "$settings" "$id")" 0xF5 0 0; sleep 0.2
  expect "$(reg_get "$name")" "$value" "button $id stores $name"
done <<'CASES'
1036 TextureTimerEnum 0x0
1040 TextureTimerEnum 0x1
1042 TextureTimerEnum 0x3
1043 TextureTimerEnum 0x4
1041 TextureTimerEnum 0x2
1034 SunColorEnum 0x1
1035 SunColorEnum 0x2
1038 NebulaColorEnum 0x1
1039 NebulaColorEnum 0x2
1045 ShowSunFlare 0x0
1045 ShowSunFlare 0x1
CASES
ctl post "$(ctl item "$settings" 1043)" 0xF5 0 0; sleep 0.2    # leave non-defaults behind
sleep 0.5
red=$(colour_pixels "$settings" 1033 255 0 0)
green=$(colour_pixels "$settings" 1037 0 128 0)
[ "$red" -gt 5 ] && echo "ok: sun Choose label drawn red ($red px)" || fail "sun Choose label not red ($red px)"
[ "$green" -gt 5 ] && echo "ok: nebula Choose label drawn green ($green px)" || fail "nebula Choose label not green ($green px)"
other=$(colour_pixels "$settings" 1034 255 0 0)
expect "$other" 0 "Random label not red"

section "a cancelled colour chooser keeps the colour and leaves the scheme at 0"
ctl post "$(ctl item "$settings" 1033)" 0xF5 0 0
box=
for _ in $(seq 50); do
  box=$(ctl list | awk -F'\t' -v c="$CAPTION" '$3 == 1 && $4 == "#32770" && $5 != c { print $1 }' | head -1)
  [ -n "$box" ] && break; sleep 0.1
done
[ -n "$box" ] && shot chooser && ctl post "$box" $WM_COMMAND 2 0 || fail "no colour chooser"
sleep 0.5
expect "$(reg_get SunColorEnum)" 0x0 "SunColorEnum after cancelled chooser"
expect "$(reg_get CustomSunColor)" 0xff "CustomSunColor kept"

section "restore defaults resets exactly the nine values"
# Non-default values first: suns at 500, random colours, no flares, never.
suns=$(ctl item "$settings" 1022)
ctl send "$suns" 0x405 1 500 >/dev/null
ctl send "$settings" 0x114 $(((500 << 16) | 4)) "0x$suns" >/dev/null
for id in 1034 1038 1045 1043; do ctl post "$(ctl item "$settings" $id)" 0xF5 0 0; sleep 0.2; done
expect "$(reg_get FactorNumSuns) $(reg_get SunColorEnum) $(reg_get NebulaColorEnum) $(reg_get ShowSunFlare)" "0x3f000000 0x1 0x1 0x0" "non-default values before restore"
wine reg export "$KEY" 'C:\before.reg' /y >/dev/null 2>&1 </dev/null
ctl post "$(ctl item "$settings" 1054)" 0xF5 0 0; sleep 0.7
wine reg export "$KEY" 'C:\after.reg' /y >/dev/null 2>&1 </dev/null
changed=$(diff <(iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/before.reg" | tr -d '\r' | sort) \
               <(iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/after.reg" | tr -d '\r' | sort) |
          awk '/^>/ { print substr($2, 1) }' | sort | paste -sd' ')
expect "$changed" '"CustomNebulaColor"=dword:00660000 "CustomSunColor"=dword:00ffffff "FactorNumSuns"=dword:3e19999a "NebulaColorEnum"=dword:00000002 "ShowSunFlare"=dword:00000001 "SunColorEnum"=dword:00000000 "TextureTimerEnum"=dword:00000002' "values changed by restore"
for v in FactorNumStars:0x3eb33333 FactorNumNebulae:0x3e6147ae DarkPatchesInNebulae:0x0 UCC:0x1 AppDir:C:\\skyloom; do
  expect "$(reg_get "${v%%:*}")" "${v#*:}" "${v%%:*} after restore"
done
expect "$(slider 1022) $(slider 1024) $(slider 1023)" "150 349 219" "sliders after restore"
expect "$(ctl send "$(ctl item "$settings" 1041)" 0xF0 0 0) $(ctl send "$(ctl item "$settings" 1033)" 0xF0 0 0) $(ctl send "$(ctl item "$settings" 1039)" 0xF0 0 0) $(ctl send "$(ctl item "$settings" 1045)" 0xF0 0 0)" "1 1 1 1" "every hour, Choose, Mixture and flares checked after restore"

section "change now runs a change while the sheet stays open"
find "$WINEPREFIX/drive_c" -name skyloom.bmp -delete
ctl post "$(ctl item "$settings" 1088)" 0xF5 0 0
for _ in $(seq 600); do [ -n "$(find "$WINEPREFIX/drive_c" -name skyloom.bmp)" ] && break; sleep 0.1; done
[ -n "$(find "$WINEPREFIX/drive_c" -name skyloom.bmp)" ] && echo "ok: wallpaper written" || fail "no wallpaper after change now"
sleep 1
expect "$(sheet_count)" 1 "sheet still open after change now"
shot settings_after_change

section "languages: german re-titles every tab at once, < labels > shows the keys"
select_language() {  # select_language POSITION
  local box; box=$(ctl item "$intro" 1144)
  ctl send "$box" 0x14E "$1" 0 >/dev/null                                 # CB_SETCURSEL
  ctl send "$intro" $WM_COMMAND $(((1 << 16) | 1144)) "0x$box" >/dev/null # CBN_SELCHANGE
  sleep 0.5
}
ctl page "$sheet" 0; sleep 0.4
select_language 1
expect "$(reg_get CurrentLanguage)" german "CurrentLanguage after choosing german"
expect "$(ctl tabs "$sheet" | paste -sd'|')" "$(ini german T_INTRODUCTION)|$(ini german T_SETTINGS)|$(ini german T_OTHERPRODUCTS)" "German tab titles"
expect "$(text "$intro" 1098)" "$(ini german T_VISIT)" "German visit button"
for p in 0 1 2; do ctl page "$sheet" $p; sleep 0.6; shot "german_page$p"; done
expect "$(text "$(page)" 1103)" "$(ini german T_MOREINFO)" "German link text on Other products"
ctl page "$sheet" 0; sleep 0.4
select_language 2
expect "$(reg_get CurrentLanguage)" "" "CurrentLanguage for < labels >"
expect "$(ctl tabs "$sheet" | paste -sd'|')" "T_INTRODUCTION|T_SETTINGS|T_OTHERPRODUCTS" "key names as tab titles"
expect "$(text "$intro" 1098)" T_VISIT "key name on the visit button"
shot labels_page0
select_language 0
for p in 0 1 2; do ctl page "$sheet" $p; sleep 0.6; shot "english_page$p"; done
expect "$(ctl tabs "$sheet" | paste -sd'|')" "$(ini english T_INTRODUCTION)|$(ini english T_SETTINGS)|$(ini english T_OTHERPRODUCTS)" "English again"

section "links open once per click"
rm -f "$URL_LOG"
click() {  # click PAGE ID [double]
  local h; h=$(ctl item "$1" "$2")
  ctl post "$h" 0x201 1 0x00040004; ctl post "$h" 0x202 0 0x00040004
  if [ "${3:-}" = double ]; then ctl post "$h" 0x203 1 0x00040004; ctl post "$h" 0x202 0 0x00040004; fi
  sleep 0.3
}
ctl page "$sheet" 0; sleep 0.4
click "$intro" 1011
click "$intro" 1012 double
ctl post "$(ctl item "$intro" 1098)" 0xF5 0 0; sleep 0.3
click "$intro" 1151
ctl page "$sheet" 2; sleep 0.5
products=$(page)
for id in 1103 1104 1105 1106 1107 1108 1109 1110 1111; do click "$products" $id; done
click "$products" 1107 double
wait_urls 14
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
read -r l t r b <<<"$(ctl rect "$intro" 1011)"
ctl cursor $(((l + r) / 2)) $(((t + b) / 2)); sleep 0.2
expect "$(ctl send "$intro" 0x20 "0x$(ctl item "$intro" 1011)" $(((0x200 << 16) | 1)))" 1 "set-cursor over the web link handled"
ctl cursor 5 5; sleep 0.2
expect "$(ctl send "$intro" 0x20 "0x$intro" $(((0x200 << 16) | 1)))" 0 "set-cursor off the links left to the default"

section "closing on Other products remembers it"
ctl page "$sheet" 2; sleep 0.4
ctl post "$sheet" 0x471 3 0
ctl gone "$sheet" 10000 && echo "ok: sheet closed" || fail "sheet did not close"
expect "$(reg_get CurrentConfigureSheet)" 0x2 "CurrentConfigureSheet after closing on Other products"

section "the next opening starts on Other products, also after a restart"
ctl post "$main" $WM_COMMAND $ID_CONFIGURE 0
open_sheet_wait
expect "$(page_index)" 2 "page of the next opening"
expect "$(reg_get UCC)" 0x2 "UCC after the second opening"
ctl post "$sheet" 0x471 3 0; ctl gone "$sheet" 10000
stop_skyloom
# No scheduled change may run in the middle of the handle count below.
reg_set_dword TextureTimerEnum 4
start_skyloom -CONFIGURE
open_sheet_wait
expect "$(page_index)" 2 "page after a restart with -CONFIGURE"
ctl post "$sheet" 0x471 3 0; ctl gone "$sheet" 10000

section "50 openings leak no GDI object or cursor"
pid=$(win_pid "$main")
ctl cycles "$main" "$CAPTION" 1 $ID_SETTINGS || fail "cycle"
before=$(ctl gdi "$pid")
ctl cycles "$main" "$CAPTION" 50 $ID_SETTINGS || fail "cycles"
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
checked=0
for id in 1036 1040 1041 1042 1043 1033 1034 1035 1037 1038 1039; do
  checked=$((checked + $(ctl send "$(ctl item "$settings" $id)" 0xF0 0 0)))
done
expect "$checked" 0 "no radio button for out-of-range values"
expect "$(reg_get TextureTimerEnum) $(reg_get SunColorEnum)" "0x9 0x5" "showing the page writes nothing"
shot out_of_range_page1
ctl page "$sheet" 0; sleep 0.4
intro=$(page)
expect "$(ctl combo "$intro" 1144 | paste -sd'|')" "*< labels >" "no language files: only < labels >"
click "$intro" 1151
sleep 1
expect "$(url_lines)" 0 "? with an empty AppDir opens nothing"
kill -0 "$skyloom_pid" 2>/dev/null && echo "ok: still running" || fail "skyloom ended"
ctl post "$sheet" 0x471 3 0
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
close_sheet() { ctl post "$sheet" 0x471 3 0; ctl gone "$sheet" 10000; stop_skyloom; }
# The light page's own colour, read off the screen beside the sun group.
open_with_sun_colour english 255 255 255
read -r gl gt _ _ <<<"$(ctl rect "$settings" 1128)"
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
    wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager' /v ThemeActive /d 0 /f \
      >/dev/null 2>&1 </dev/null
    for element in "15 32 32 32" "8 255 255 255" "18 255 255 255"; do   # BTNFACE, WINDOWTEXT, BTNTEXT
      ctl syscolor $element || fail "SetSysColors $element"
    done
  fi
  open_with_sun_colour "$lang" "$r" "$g" "$b"
  read -r gl gt _ _ <<<"$(ctl rect "$settings" 1128)"
  page_now=$(import -window root -display "$DISPLAY" -crop "1x1+$((gl - 3))+$((gt + 20))" +repage -depth 8 txt:- 2>/dev/null |
             awk -F'[(),]' 'NR == 2 { print $3, $4, $5 }')
  want_page=$face
  [ "$theme" = dark ] && want_page="32 32 32"
  expect "$page_now" "$want_page" "$theme page, $lang: page colour"
  [ "$page_now" != "$tr $tg $tb" ] || fail "$theme page, $lang: text and page both $page_now"
  text_px=$(exact_pixels "$settings" 1033 "$tr" "$tg" "$tb")
  swatch_px=$(exact_pixels "$settings" 1033 "$r" "$g" "$b")
  crop_shot "$settings" 1128 "sun_label_${theme}_${lang}_${name}"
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
[ "$failures" -eq 0 ] && echo "all passed" || echo "$failures failed"
exit $((failures > 0))
