#!/usr/bin/env bash
# Configures and builds the trees: native (release: renderer, benchmarks),
# native with AddressSanitizer/UBSan (tests), win64 (the Windows build that the
# tests run under Wine) and win32 (the shipped 32-bit programs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
# Each worktree or helper may use its own build root.
build=${SKYLOOM_BUILD:-$root/build}

build_tree() {
  local dir=$1; shift
  if [ ! -f "$build/$dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  fi
  cmake --build "$build/$dir" -j "$jobs"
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
