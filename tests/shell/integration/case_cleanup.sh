#!/usr/bin/env bash
# The cases' own harness: a case that fails while skyloom.exe runs, with a
# cleanup step that itself fails, still ends at once with 1 and leaves no
# process, X server or prefix behind. Anything left running would hold CTest's
# output open until the case's timeout.
set -euo pipefail
source "$(dirname "$0")/../../wine/winetest.sh"
KEEP_GOING=1
root=$CASE_ROOT/case_cleanup
rm -rf "$root"
mkdir -p "$root"
inner=$root/failing_case.sh
cat >"$inner" <<INNER
source "$(dirname "$0")/case.sh"
case_start case_cleanup_inner 480x300x24
set_app_dir
case_cleanup() { echo ran >"$root/cleanup_ran"; false; }
start_app
main_window >/dev/null
echo "\$WINEPREFIX" >"$root/prefix_path"
echo "\$WINE_ENV_XVFB_PID" >"$root/xserver_pid"
fail "a check fails while the program runs"
INNER

# run_inner SCRIPT OUTPUT WHAT: runs an inner case, shows what it said and
# checks that it ended with 1.
run_inner() {
  local status=0
  CASE_ROOT=$root timeout 120 bash "$1" >"$2" 2>&1 || status=$?
  note "$3 said:"; cat "$2"
  [ "$status" = 1 ] || fail "$3 ended with $status, not 1"
}

started=$SECONDS
run_inner "$inner" "$root/out.txt" "the failing case"
[ -s "$root/cleanup_ran" ] || fail "the case's cleanup step did not run"
prefix=$(cat "$root/prefix_path")
[ ! -e "$prefix" ] || fail "the prefix $prefix is still there"
xserver=$(cat "$root/xserver_pid")
if kill -0 "$xserver" 2>/dev/null; then
  fail "the X server $xserver still runs"
  kill "$xserver"
fi
left=
for env_file in /proc/[0-9]*/environ; do
  if grep -qzxF "WINEPREFIX=$prefix" "$env_file" 2>/dev/null; then
    pid=${env_file#/proc/}
    left+=" ${pid%/environ}"
  fi
done
if [ -n "$left" ]; then
  fail "processes of the case still run:$left"
  # shellcheck disable=SC2086
  kill -9 $left 2>/dev/null || true
fi
echo "the failing case ended after $((SECONDS - started)) s"

# A window driver that ends says how, whatever its status: here its Unix side
# killed, as Wine's server or the kernel would.
driver=$root/driver_case.sh
cat >"$driver" <<INNER
source "$(dirname "$0")/case.sh"
case_start case_cleanup_driver 480x300x24
ctl list >/dev/null || fail "the driver does not answer"
children=\$(cat /proc/\$CTL_PROCESS_PID/task/\$CTL_PROCESS_PID/children)
kill -9 "\${children%% *}"
ctl list
INNER
run_inner "$driver" "$root/driver_out.txt" "the case whose driver was killed"
grep -q "ended (exit 137) during: list" "$root/driver_out.txt" ||
  fail "the killed driver's status is not told"
finish_checks case_cleanup
