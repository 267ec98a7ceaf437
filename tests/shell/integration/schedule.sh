#!/usr/bin/env bash
# The hourly schedule end to end with the clock moved: exactly one change at
# hh:00, none at hh:59 or hh:01.
source "$(dirname "$0")/case.sh"
case_start schedule
set_app_dir
reg_set_dword UCA 5
bmp=$APP/skyloom.bmp
command -v faketime >/dev/null || fail "faketime is missing"

note "from 09:59:56: nothing until 10:00, then exactly one change"
APP_ENV=(FAKETIME="@2026-06-01 09:59:56" LD_PRELOAD=$FAKETIME_LIB TZ=UTC)
start_app
first=$(watch_changes "$bmp" 90 1)
[ -n "$first" ] || fail "no change at 10:00"
# The program's clock reaches 10:00 4 s after the program started, never sooner.
[ "$first" -ge 35 ] || fail "a change before 10:00 (after $first/10 s)"
more=$(watch_changes "$bmp" 10)
[ -z "$more" ] || fail "more changes at $more/10 s after the first"
check_bmp "$bmp" 1024 768
exit_app

note "from 10:00:20: one change at once for 10:00, none at 10:01"
APP_ENV=(FAKETIME="@2026-06-01 10:00:20" LD_PRELOAD=$FAKETIME_LIB TZ=UTC)
start_app
changes=$(watch_changes "$bmp" 50 | tr '\n' ' ')
echo "changes at (1/10 s): $changes"
set -- $changes
# 50 s take the program's clock well into 10:01.
[ $# = 1 ] || fail "$# changes instead of one"
exit_app
