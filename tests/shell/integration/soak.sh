#!/usr/bin/env bash
# The real skyloom.exe in continuous mode (LowSpecPc 1) for SOAK_CHANGES
# wallpaper changes, sampled every SOAK_EVERY changes: working set and private
# bytes (as Windows reports them; Wine reports no private bytes for another
# process, so the Linux process's private resident memory stands beside them),
# kernel handles, GDI objects (the PEB table, as the sheet's leak test counts
# them) and USER objects.
# With SOAK_STRICT=1 any growth of handles, GDI or USER objects after the
# first SOAK_WARMUP samples (default 1) fails. The benchmark (tests/shell/bench/soak_bench.sh) runs it long;
# the test suite runs a short strict form.
source "$(dirname "$0")/case.sh"
changes_wanted=${SOAK_CHANGES:-300}
every=${SOAK_EVERY:-25}
strict=${SOAK_STRICT:-0}
warmup=${SOAK_WARMUP:-1}
case_start "${SOAK_NAME:-soak}" "${SOAK_SCREEN:-1024x768x24}"
set_app_dir
reg_set_dword UCA 5
reg_set_dword LowSpecPc 1
reg_set_dword TextureTimerEnum 4
bmp=$APP/skyloom.bmp
read -r width height _ <<<"$(ctl screen)"

start_app
hwnd=$(main_window)
pid=$(ctl list | awk -F'\t' -v h="$hwnd" '$1 == h { print $2 }')
[ -n "$pid" ] || fail "no process id for the main window"
# The Linux process: the one of this prefix whose folder is the program folder.
unix_pid=
for p in $(pgrep -f 'skyloom.exe' || true); do
  [ "$(readlink "/proc/$p/cwd" 2>/dev/null)" = "$APP" ] && unix_pid=$p
done

report=$(artifact_dir)/${SOAK_NAME:-soak}.txt
printf '%-8s %10s %10s %12s %8s %6s %6s\n' change ws_kb private_kb linux_priv_kb handles gdi user |
  tee "$report"
# One line of figures; each is the least of readings spread over the idle gap
# between changes. The tail of a change (installing, the history picture, the
# settings) still holds a file or key for a moment after the wallpaper file is
# in place, longer on a loaded machine; a leak stays through every reading.
read_figures() {
  local figures gdi private=-
  figures=$(ctl figures "$pid") || fail "no figures for process $pid"
  gdi=$(ctl gdi "$pid") || fail "no GDI count for process $pid"
  if [ -n "$unix_pid" ]; then
    private=$(awk '/^Private_(Clean|Dirty):/ { s += $2 } END { print s }' \
      "/proc/$unix_pid/smaps_rollup" 2>/dev/null || echo -)
  fi
  set -- $figures
  echo "$(($1 / 1024)) $(($2 / 1024)) $private $3 $gdi $4"
}
sample() {
  local n=$1 i readings=
  for i in 1 2 3 4; do
    sleep 0.3
    readings+="$(read_figures)"$'\n'
  done
  awk -v n="$n" 'NF == 6 { for (c = 1; c <= 6; c++) if (!(c in least) || ($c != "-" && $c + 0 < least[c] + 0)) least[c] = $c }
                 END { printf "%-8s %10s %10s %12s %8s %6s %6s\n", n, least[1], least[2], least[3], least[4], least[5], least[6] }' \
    <<<"$readings" | tee -a "$report"
}

seen=0
last=$(file_id "$bmp")
deadline=$((SECONDS + changes_wanted * 30 + 60))
while [ "$seen" -lt "$changes_wanted" ]; do
  [ $SECONDS -gt $deadline ] && fail "only $seen of $changes_wanted changes"
  sleep 0.1
  now=$(file_id "$bmp")
  if [ "$now" != "$last" ] && [ "$now" != none ]; then
    last=$now
    seen=$((seen + 1))
    if [ $((seen % every)) = 0 ]; then
      # The next change starts 2 s after this one ends.
      sample "$seen"
    fi
  fi
done
check_bmp "$bmp" "$width" "$height"
exit_app

# Columns: 5 handles, 6 GDI, 7 USER; the first samples are the warm-up (Wine
# and the picture history open a few things lazily during the first changes).
growth=$(awk -v base=$((warmup + 1)) 'NR == base { for (c = 5; c <= 7; c++) first[c] = $c }
              NR > base { for (c = 5; c <= 7; c++) if ($c - first[c] > most[c]) most[c] = $c - first[c] }
              END { printf "handles %+d gdi %+d user %+d", most[5], most[6], most[7] }' "$report")
note "largest growth after the warm-up ($warmup samples): $growth"
if [ "$strict" = 1 ] && [ "$growth" != "handles +0 gdi +0 user +0" ]; then
  fail "objects grew: $growth"
fi
