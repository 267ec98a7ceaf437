#!/usr/bin/env bash
# Benchmarks of the running skyloom.exe under Wine (not a test):
#  1. whole wallpaper changes at 1920x1080, from the posted command to the new
#     file installed, against the native command-line renderer at the same size;
#  2. the idle loop's CPU use over a minute.
# usage: bench_shell.sh [RUNS]   (after scripts/build.sh all)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../../.." && pwd)
build=${SKYLOOM_BUILD:-$repo/build}
runs=${1:-5}
export SKYLOOM_EXE=$build/win64/app/shell/skyloom.exe CTL_EXE=$build/win64/tools/wintest/ctl.exe
export DATA_DIR=$repo/data CASE_ROOT=$build/bench-shell SKYLOOM_BUILD=$build
mkdir -p "$CASE_ROOT"
# Mesa may use every core here, as it would for a user.
export LP_NUM_THREADS=$(nproc)
source "$repo/tests/shell/integration/case.sh"
case_start change_and_idle 1920x1080x24
set_app_dir
reg_set_dword UCA 5
reg_set_dword TextureTimerEnum 4
bmp=$APP/skyloom.bmp

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

start_app
hwnd=$(main_window)
sleep 2
changes=()
for i in $(seq 1 "$runs"); do
  before=$(file_id "$bmp")
  # The command is posted when ctl returns; ctl's own start is not counted.
  "$WINE" "$CTL_EXE" post "$hwnd" "$WM_COMMAND" "$ID_CHANGEWALLPAPER" 0 >/dev/null 2>&1
  t0=$(now_ms)
  while [ "$(file_id "$bmp")" = "$before" ]; do sleep 0.01; done
  # Then the wallpaper setting names the file.
  t1=$(now_ms)
  changes+=($((t1 - t0)))
  sleep 1
done
check_bmp "$bmp" 1920 1080 >/dev/null
echo "wallpaper change in skyloom.exe at 1920x1080 (ms): ${changes[*]}; median $(printf '%s\n' "${changes[@]}" | median)"

native=()
cli=$build/native/tools/render/skyloom_render
for i in $(seq 1 "$runs"); do
  t0=$(now_ms)
  "$cli" --width 1920 --height 1080 --seed $((1000 + i)) --out "$CASE_DIR/native_$i.bmp" >/dev/null
  native+=($(( $(now_ms) - t0 )))
done
echo "native command-line render at 1920x1080 (ms): ${native[*]}; median $(printf '%s\n' "${native[@]}" | median)"

# The Linux process of skyloom.exe: the one whose folder is the program folder.
pid=
for p in $(pgrep -f 'skyloom.exe' || true); do
  [ "$(readlink "/proc/$p/cwd" 2>/dev/null)" = "$APP" ] && pid=$p
done
[ -n "$pid" ] || fail "no skyloom.exe process"
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
a=$(ticks "$pid")
sleep 60
b=$(ticks "$pid")
echo "idle over 60 s: skyloom.exe $((b - a)) ticks of 1/$hz s = $(awk -v t=$((b - a)) -v hz="$hz" 'BEGIN { printf "%.3f", 100 * t / hz / 60 }') % of one core"
exit_app
