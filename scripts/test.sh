#!/usr/bin/env bash
# Installs what is missing, builds every tree and runs every test: the native
# unit tests under AddressSanitizer/UBSan, the Windows tests under Wine, then
# the small group of the shipped 32-bit programs under emulation.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${SKYLOOM_JOBS:-$(nproc)}
export SKYLOOM_BUILD=${SKYLOOM_BUILD:-$root/build}
build=$SKYLOOM_BUILD

"$root/scripts/setup.sh"
# What the 32-bit programs need; when the machine cannot run them, its line
# says why and the run fails at their group.
x86_ready=1
"$root/scripts/setup-x86.sh" || x86_ready=0
# Of the native tree only what the tests use: its unit tests are native-asan's.
"$root/scripts/build.sh" native-tools native-asan win64 win32 fuzz

status=0
# The fresh Debian root (label fresh) runs beside the other tests from here on,
# at a low priority: it mostly waits for apt and the compilers.
echo "== from nothing: a fresh Debian 12 root (beside the other tests; its log: $build/fresh-root.log)"
fresh_started=$SECONDS
# Two ctest runs share this tree: one listing first writes the test lists that
# each test program's discovery makes, so the two only read them.
ctest --test-dir "$build/native-asan" -N >/dev/null
nice -n 10 ctest --test-dir "$build/native-asan" -L fresh --output-on-failure >"$build/fresh-root.log" 2>&1 &
fresh_pid=$!

# The fuzz targets' short runs (a few seconds each) beside the native tests.
echo "== fuzz targets, a short run each (beside the native tests)"
ctest --test-dir "$build/fuzz" -j 2 --output-on-failure >"$build/fuzz/short-runs.log" 2>&1 &
fuzz_pid=$!

echo "== native tests (AddressSanitizer, UBSan)"
# The sanitizer's own tracking of dynamic thread-local storage (it intercepts
# __tls_get_addr) keeps stale ranges of the libraries Mesa loads, and
# LeakSanitizer's check at exit then crashes on them ("Tracer caught signal
# 11") in a case that passed. Without it leaks are still found.
ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$build/native-asan" -j "$jobs" -LE fresh --output-on-failure || status=1
if wait $fuzz_pid; then
  grep -E "tests passed" "$build/fuzz/short-runs.log"
else
  cat "$build/fuzz/short-runs.log"
  status=1
fi

echo "== Windows tests under Wine"
source "$root/scripts/wine-env.sh"
wine_env_start "$build/wine/prefix" 1920x1080x24
# The prefix's desktop closes a moment after its last program ends and starts
# again with the next; a test that starts while it closes cannot make a window
# ("CreateWindow failed: Error 0"), and a death test's child that starts it
# anew leaves it behind. A driver that waits for a window no one makes keeps
# the one desktop for the whole run; wine_env_stop ends it with the server.
"$WINE" "$build/win64/tools/wintest/ctl.exe" wait SkyloomKeepsTheDesktop - 86400000 \
  </dev/null >/dev/null 2>&1 &
# The cases start once that desktop is there: one listing of its windows
# waits for it, rather than the first cases racing its start.
"$WINE" "$build/win64/tools/wintest/ctl.exe" list </dev/null >/dev/null 2>&1 ||
  echo "listing the prefix's windows failed (status $?)"
# A case that fails is run once more, alone, and the log names it: on a loaded
# machine Wine can still lose a window or a message that a case waits for. A
# fault of the program fails both runs.
if ! ctest --test-dir "$build/win64" -j "$jobs" --output-on-failure; then
  failed=$(cut -d: -f2 "$build/win64/Testing/Temporary/LastTestsFailed.log" 2>/dev/null | tr '\n' ' ')
  echo "retrying the failed Windows cases once: ${failed:-(none listed)}"
  ctest --test-dir "$build/win64" --output-on-failure --rerun-failed || status=1
fi
wine_env_stop

echo "== the shipped 32-bit programs under Wine (emulated)"
if [ $x86_ready = 1 ]; then
  started=$SECONDS
  # The shared prefix of the group's weblaunch table.
  export SKYLOOM_WINE_X86=1
  wine_env_start "$build/wine/prefix-x86" 1024x768x24 || status=1
  # Under emulation a slow machine can still make a case miss a deadline: a
  # case that fails is run once more, and the log names it.
  if ! ctest --test-dir "$build/win32" -j "$jobs" --output-on-failure --no-tests=error; then
    failed=$(cut -d: -f2 "$build/win32/Testing/Temporary/LastTestsFailed.log" 2>/dev/null | tr '\n' ' ')
    echo "retrying the failed 32-bit cases once: ${failed:-(none listed)}"
    ctest --test-dir "$build/win32" -j "$jobs" --output-on-failure --rerun-failed || status=1
  fi
  wine_env_stop
  unset SKYLOOM_WINE_X86
  echo "the 32-bit group took $((SECONDS - started)) s"
else
  echo "the 32-bit group did not run: this machine cannot run 32-bit programs (see the setup line above)"
  status=1
fi

echo "== from nothing: the fresh Debian 12 root"
fresh_status=0
wait $fresh_pid || fresh_status=1
cat "$build/fresh-root.log"
echo "the fresh root's test ended $((SECONDS - fresh_started)) s after it started"
[ $fresh_status = 0 ] || status=1

exit $status
