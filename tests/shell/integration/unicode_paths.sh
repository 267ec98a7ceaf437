#!/usr/bin/env bash
# A user profile and a program folder whose names the ANSI code page cannot
# spell (UNICODE_CASE chinese or polish): under a German locale the first
# -CHANGEWALLPAPER writes the picture into the program folder, the wallpaper
# setting names it (read back as wide text) and the texts are German; help opens
# the folder's help.htm; a program folder that cannot be written sends the
# picture to the per-user folder inside the profile.
source "$(dirname "$0")/case.sh"
# Wine takes the names in its command lines and environment as UTF-8.
export LC_ALL=C.UTF-8
unicode_case=${UNICODE_CASE:-chinese}
case $unicode_case in
  chinese) export CASE_USER='张伟' CASE_APP_NAME='天空织机 星🌌' ;;
  polish) export CASE_USER='Łukasz' CASE_APP_NAME='Tapety Żółć Łódź' ;;
  *) fail "unknown UNICODE_CASE $unicode_case" ;;
esac
case_start "unicode_$unicode_case" 800x600x24
cp "$DATA_DIR/text_german.ini" "$APP/"
echo '<html><body>help</body></html>' >"$APP/help.htm"
set_app_dir
got=$(ctl regsz 'Software\Quillon\Skyloom' AppDir)
[ "$got" = "$APP_WIN" ] || fail "AppDir reads '$got', planted '$APP_WIN'"
bmp=$APP/skyloom.bmp

note "first start under a German locale with -CHANGEWALLPAPER"
locpath=$(german_utf8_locale)
APP_ENV=(LOCPATH="$locpath" LC_ALL=de_DE.UTF-8)
start_app -CHANGEWALLPAPER
ctl dismiss 'Skyloom - Astronomical Wallpaper Generator' 1 90000 >/dev/null || fail "no welcome box"
check_bmp "$bmp" 800 600
expect_value CurrentLanguage "REG_SZ german"
got=$(ctl wallpaper)
[ "$got" = "$APP_WIN\\skyloom.bmp" ] || fail "the wallpaper setting names '$got'"
got=$(ctl regsz 'Control Panel\Desktop' Wallpaper)
[ "$got" = "$APP_WIN\\skyloom.bmp" ] || fail "the registry's wallpaper value is '$got'"
got=$(ctl regsz 'Software\Quillon\Skyloom' AppDir)
[ "$got" = "$APP_WIN" ] || fail "AppDir reads '$got' after the start"
convert "$bmp" "$(artifact_dir)/unicode_$unicode_case.png"

note "help opens the folder's help.htm"
hwnd=$(main_window)
rm -f "$URL_LOG"
ctl post "$hwnd" "$WM_COMMAND" "$ID_HELP" 0
n=0
until [ -s "$URL_LOG" ]; do n=$((n + 1)); [ $n -gt 200 ] && fail "help opened nothing"; sleep 0.1; done
python3 - "$URL_LOG" "$APP/help.htm" <<'PY' || fail "help opened: $(cat "$URL_LOG")"
import sys, urllib.parse
opened = urllib.parse.unquote(open(sys.argv[1], encoding='utf-8', errors='replace').read())
assert sys.argv[2] in opened, opened
PY

note "the German texts: the exit question"
ctl post "$hwnd" "$WM_COMMAND" "$ID_EXIT" 0
LOCPATH="$locpath" LC_ALL=de_DE.UTF-8 "$WINE" "$CTL_EXE" dismiss Skyloom "$IDNO" 20000 >"$CASE_DIR/exit.txt" 2>/dev/null
python3 - "$CASE_DIR/exit.txt" "$APP/text_german.ini" <<'PY' || fail "the exit question is not the German text"
import sys
shown = open(sys.argv[1], 'rb').read().rstrip(b'\r\n')
wanted = [l.split(b'=', 1)[1] for l in open(sys.argv[2], 'rb').read().splitlines()
          if l.startswith(b'T_CONFIRMEXIT=')][0]
assert shown == b'Skyloom\t' + wanted, shown
PY

note "a program folder that cannot be written: the picture goes into the profile"
rm -f "$bmp"
if ! chattr +i "$APP" 2>/dev/null; then
  echo "SKIP: cannot make the program folder read-only here"
  exit 77
fi
local_app_data=$(ctl localappdata)
case "$local_app_data" in *"$CASE_USER"*) ;; *) fail "the profile folder '$local_app_data' lacks the user name" ;; esac
fallback=$WINEPREFIX/drive_c/users/$CASE_USER/AppData/Local/Skyloom/skyloom.bmp
before=$(file_id "$fallback")
ctl post "$hwnd" "$WM_COMMAND" "$ID_CHANGEWALLPAPER" 0
wait_file_change "$fallback" "$before" 90
check_bmp "$fallback" 800 600
# The setting as stored follows the file's move. (Wine's SPI_GETDESKWALLPAPER in
# another process can still answer the previous path from its cache.)
wallpaper_names() { [ "$(ctl regsz 'Control Panel\Desktop' Wallpaper)" = "$1" ]; }
wait_until 30 wallpaper_names "$local_app_data\\Skyloom\\skyloom.bmp" ||
  fail "the wallpaper setting names '$(ctl regsz 'Control Panel\Desktop' Wallpaper)'"
chattr -i "$APP"
exit_app
