#!/usr/bin/env bash
# Sleep and the lock screen with a moved clock (faketime, an offset read from a
# file): a resume after a due time that passed while the program saw nothing
# gives one change, a resume without one none; while locked nothing changes,
# the unlock catches up once. A stored time from the future counts as long ago.
source "$(dirname "$0")/case.sh"
case_start catch_up 800x600x24
set_app_dir
command -v faketime >/dev/null || fail "faketime is missing"
bmp=$APP/skyloom.bmp
reg_set_dword UCA 5
reg_set_dword TextureTimerEnum 2

utc() { date -u -d "$1" +%s; }
# set_clock "DATE TIME": the program's clock from now on (UTC).
clock_file=$CASE_DIR/faketime
set_clock() {
  printf '%+d\n' "$(( $(utc "$1") - $(date +%s) ))" >"$clock_file"
}
# The last change at 10:05, the clock at 10:20: nothing was missed.
reg_set_dword LastChangeTime "$(utc '2026-06-01 10:05:00')"
set_clock '2026-06-01 10:20:00'
APP_ENV=(LD_PRELOAD=$FAKETIME_LIB FAKETIME_TIMESTAMP_FILE="$clock_file"
         FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 TZ=UTC)

note "start at 10:20 after a change at 10:05: no catch-up"
# On a loaded machine the main window can be found after a change at start.
before=$(file_id "$bmp")
start_app
hwnd=$(main_window 30000)
changes=$(watch_changes "$bmp" 8 0 "$before")
[ -z "$changes" ] || fail "a change at start: $changes"

note "resume at 10:20: nothing was missed, no change"
ctl post "$hwnd" "$WM_POWERBROADCAST" "$PBT_APMRESUMEAUTOMATIC" 0 || fail "post"
changes=$(watch_changes "$bmp" 8)
[ -z "$changes" ] || fail "a change after a resume without a missed due time: $changes"

note "asleep until 13:20 (11:00, 12:00, 13:00 missed), then resume: one change"
set_clock '2026-06-01 13:20:00'
changes=$(watch_changes "$bmp" 4)
[ -z "$changes" ] || fail "a change without a resume: $changes"
ctl post "$hwnd" "$WM_POWERBROADCAST" "$PBT_APMRESUMEAUTOMATIC" 0 || fail "post"
changes=$(watch_changes "$bmp" 60 | tr '\n' ' ')
set -- $changes
[ $# = 1 ] || fail "$# changes after the resume instead of one"
last=$(( $(value LastChangeTime | awk '{ print $2 }') ))
[ "$last" -ge "$(utc '2026-06-01 13:20:00')" ] || fail "LastChangeTime $last is before 13:20"
ctl post "$hwnd" "$WM_POWERBROADCAST" "$PBT_APMRESUMEAUTOMATIC" 0 || fail "post"
changes=$(watch_changes "$bmp" 8)
[ -z "$changes" ] || fail "a second change after a second resume: $changes"

note "locked over 14:00: no change; the unlock catches up once"
ctl post "$hwnd" "$WM_WTSSESSION_CHANGE" "$WTS_SESSION_LOCK" 1 || fail "post"
sleep 1
set_clock '2026-06-01 13:59:58'
changes=$(watch_changes "$bmp" 10)
[ -z "$changes" ] || fail "a change while locked: $changes"
ctl post "$hwnd" "$WM_WTSSESSION_CHANGE" "$WTS_SESSION_UNLOCK" 1 || fail "post"
changes=$(watch_changes "$bmp" 60 | tr '\n' ' ')
set -- $changes
[ $# = 1 ] || fail "$# changes after the unlock instead of one"
exit_app

note "a stored time from the future counts as long ago: one change at start"
reg_set_dword LastChangeTime "$(utc '2030-01-01 00:00:00')"
set_clock '2026-06-01 15:20:00'
before=$(file_id "$bmp")
start_app
main_window 30000 >/dev/null
changes=$(watch_changes "$bmp" 60 0 "$before" | tr '\n' ' ')
set -- $changes
[ $# = 1 ] || fail "$# changes at start instead of one"
exit_app
