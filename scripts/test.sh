#!/usr/bin/env bash
# Installs what is missing, builds every tree and runs every test: the native
# unit tests under AddressSanitizer/UBSan, then the Windows tests under Wine.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${SKYLOOM_JOBS:-$(nproc)}
export SKYLOOM_BUILD=${SKYLOOM_BUILD:-$root/build}
build=$SKYLOOM_BUILD

"$root/scripts/setup.sh"
"$root/scripts/build.sh" all

status=0
echo "== native tests (AddressSanitizer, UBSan)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$build/native-asan" -j "$jobs" --output-on-failure || status=1

echo "== Windows tests under Wine"
source "$root/scripts/wine-env.sh"
wine_env_start "$build/wine/prefix" 1920x1080x24
ctest --test-dir "$build/win64" -j "$jobs" --output-on-failure || status=1
wine_env_stop

exit $status
