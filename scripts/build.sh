#!/usr/bin/env bash
# Configures and builds the trees: native (release: renderer, benchmarks),
# native with AddressSanitizer/UBSan (tests), win64 (the Windows build that the
# tests run under Wine) and win32 (the shipped 32-bit programs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# SKYLOOM_JOBS caps the parallel compilers (several worktrees on one machine).
jobs=${SKYLOOM_JOBS:-$(nproc)}
# Each worktree or helper may use its own build root.
build=${SKYLOOM_BUILD:-$root/build}

# build_tree DIR [CMAKE_OPTIONS] [--target TARGETS]: configures once, then builds
# the targets named (all without them).
build_tree() {
  local dir=$1 options=() targets=()
  shift
  while [ $# -gt 0 ] && [ "$1" != --target ]; do
    options+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift && targets=(--target "$@")
  if [ ! -f "$build/$dir/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
  fi
  cmake --build "$build/$dir" -j "$jobs" "${targets[@]}"
}

build_named() {
  case "$1" in
    native) build_tree native ;;
    native-asan) build_tree native-asan -DSKYLOOM_SANITIZE=ON ;;
    win64) build_tree win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw64.cmake" ;;
    win32) build_tree win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw32.cmake" -DSKYLOOM_TESTS=OFF ;;
    # What the test command needs of the native tree: the renderer and the
    # texture tool the Windows tests compare with, and the benchmarks, which
    # only this tree has. Its unit tests are the same as native-asan's, which run.
    native-tools)
      build_tree native --target skyloom_render_cli texture_bytes skyloom_bench nebula_benchmark \
        texture_benchmark ;;
    # The command-line renderer alone, without tests or benchmarks (the main job).
    renderer) build_tree renderer -DSKYLOOM_TESTS=OFF --target skyloom_render_cli ;;
    # The libFuzzer targets alone, with clang (tests/fuzz).
    fuzz)
      build_tree fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DSKYLOOM_FUZZ=ON \
        -DSKYLOOM_TESTS=OFF --target fuzz_layout fuzz_scenecode fuzz_png fuzz_settings \
        fuzz_language fuzz_rendertext ;;
    *) echo "usage: build.sh [all|native|native-tools|native-asan|win64|win32|renderer|fuzz ...]" >&2; exit 2 ;;
  esac
}

if [ $# -eq 0 ] || [ "$1" = all ]; then
  set -- native native-asan win64 win32
fi
for tree in "$@"; do
  build_named "$tree"
done
