#!/usr/bin/env bash
# A second start forwards -CONFIGURE and -CHANGEWALLPAPER, in that order, and
# ends with 0; without switches it changes nothing; twenty simultaneous starts
# leave exactly one instance.
source "$(dirname "$0")/case.sh"
case_start second_instance
set_app_dir
bmp=$APP/skyloom.bmp

start_app
first_rc=$LAST_RC_FILE
hwnd=$(main_window)
expect_value UCA "REG_DWORD 0x1"

note "second start without switches changes nothing"
before=$(settings_key)
# Exit codes as Windows reports them (ctl run): see exit_app.
code=$(ctl run "$APP_WIN\\skyloom.exe") || fail "second start did not run"
[ "$code" = 0 ] || fail "second start ended with $code"
[ "$(settings_key)" = "$before" ] || fail "the settings changed"
[ ! -e "$bmp" ] || fail "a wallpaper was made"
[ -z "$(ctl boxes)" ] || fail "a box opened"

note "second start with lower-case switches"
# Wine's message trace shows what the second process posts, in order.
posts=$(cd "$APP" && WINEDEBUG=+msg "$WINE" skyloom.exe -configure -changewallpaper 2>&1 >/dev/null |
  grep -o "NtUserPostMessage hwnd 0x[0-9a-f]* msg $(printf %x "$WM_COMMAND") (WM_COMMAND) wp [0-9a-f]*" | awk '{ print $NF }' | tr '\n' ' ')
expected=$(printf '%x %x ' "$ID_CONFIGURE" "$ID_CHANGEWALLPAPER")
[ "$posts" = "$expected" ] || fail "posted commands: '$posts' (expected ID_CONFIGURE, then ID_CHANGEWALLPAPER: $expected)"
# The running instance opens the sheet and, from within it, changes the wallpaper.
sheet=$(ctl wait '#32770' ' Skyloom - Astronomical Wallpaper Generator' 20000 vis) ||
  sheet=$(ctl wait '#32770' - 5000 vis) || fail "no configuration sheet"
wait_file_change "$bmp" none 60
check_bmp "$bmp" 1024 768
ctl find SkyloomWindowClass Skyloom >/dev/null || fail "first instance gone"
expect_value UCA "REG_DWORD 0x1"
ctl post "$sheet" "$WM_COMMAND" "$IDOK" 0
ctl gone "$sheet" 5000 || fail "sheet stayed open"
LAST_RC_FILE=$first_rc
exit_app

note "twenty simultaneous starts"
reg_set_dword UCA 0
pids=()
for i in $(seq 1 20); do
  (code=$("$WINE" "$CTL_EXE" run "$APP_WIN\\skyloom.exe" </dev/null 2>/dev/null | tr -d '\r')
   echo "${code:-none}" >"$CASE_DIR/many.$i") &
  pids+=($!)
done
# Nineteen end; one stays.
deadline=$((SECONDS + 120))
while :; do
  ended=$(find "$CASE_DIR" -maxdepth 1 -name "many.*" | wc -l)
  [ "$ended" -ge 19 ] && break
  [ $SECONDS -gt $deadline ] && fail "only $ended of 19 second starts ended"
  sleep 0.2
done
sleep 2
ended=$(find "$CASE_DIR" -maxdepth 1 -name "many.*" | wc -l)
[ "$ended" = 19 ] || fail "$ended processes ended, expected 19"
for f in "$CASE_DIR"/many.*; do [ "$(cat "$f")" = 0 ] || fail "a second start ended with $(cat "$f")"; done
windows=$(ctl list | awk -F'\t' '$4 == "SkyloomWindowClass"' | wc -l)
[ "$windows" = 1 ] || fail "$windows main windows"
# UCA is not checked here: every process writes back the values it loaded
# during static initialisation, before it knows it is a second start, so a late
# loser can put back the count it read before the winner's increment.
for i in $(seq 1 20); do [ -e "$CASE_DIR/many.$i" ] || LAST_RC_FILE=$CASE_DIR/many.$i; done
exit_app
