#!/usr/bin/env bash
# Continuous mode (LowSpecPc 1): a new change a little over 2 s after the
# previous one ended, whatever the schedule says.
source "$(dirname "$0")/case.sh"
case_start continuous 640x480x24
set_app_dir
reg_set_dword UCA 5
reg_set_dword LowSpecPc 1
reg_set_dword TextureTimerEnum 4
bmp=$APP/skyloom.bmp

start_app
main_window >/dev/null
changes=$(watch_changes "$bmp" 90 4 | tr '\n' ' ')
echo "changes at (1/10 s): $changes"
set -- $changes
[ $# -ge 4 ] || fail "only $# changes in 90 s"
previous=$1
shift
for t in "$@"; do
  gap=$((t - previous))
  # Over 2 s of rest plus the next render, which a small screen keeps short
  # even on a busy machine; the hourly schedule would wait far longer.
  [ $gap -ge 20 ] || fail "only $gap/10 s between changes"
  [ $gap -le 200 ] || fail "$gap/10 s between changes"
  previous=$t
done
check_bmp "$bmp" 640 480
exit_app
