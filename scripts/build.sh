#!/usr/bin/env bash
# Configures and builds the trees: native (release: renderer, benchmarks),
# native with AddressSanitizer/UBSan (tests), win64 (the Windows build that the
# tests run under Wine) and win32 (the shipped 32-bit programs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

build_tree() {
  local dir=$1; shift
  if [ ! -f "$root/build/$dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$root/build/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  fi
  cmake --build "$root/build/$dir" -j "$jobs"
}

what=${1:-all}
case "$what" in
  native)  build_tree native ;;
  all)
    build_tree native
    build_tree native-asan -DSKYLOOM_SANITIZE=ON
    build_tree win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw64.cmake"
    build_tree win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw32.cmake" -DSKYLOOM_TESTS=OFF
    ;;
  *) echo "usage: build.sh [all|native]" >&2; exit 2 ;;
esac
