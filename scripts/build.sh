#!/usr/bin/env bash
# Configures and builds the trees: native (release: renderer, benchmarks),
# native with AddressSanitizer/UBSan (tests), win64 (the Windows build that the
# tests run under Wine) and win32 (the shipped 32-bit programs); on request the
# renderer alone (the main job) and the Linux program with its .deb (linux).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# SKYLOOM_JOBS caps the parallel compilers (several worktrees on one machine).
jobs=${SKYLOOM_JOBS:-$(nproc)}
# Each worktree or helper may use its own build root.
build=${SKYLOOM_BUILD:-$root/build}

# build_tree DIR [CMAKE_OPTIONS] [--target TARGETS]: configures when the tree
# has no build system yet, then builds the targets named (all without them).
# A configure that fails prints its cause and leaves no cache behind, so the
# next run starts the tree afresh.
build_tree() {
  local dir=$1 options=() targets=()
  shift
  while [ $# -gt 0 ] && [ "$1" != --target ]; do
    options+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift && targets=(--target "$@")
  local tree=$build/$dir
  if [ ! -f "$tree/Makefile" ]; then
    mkdir -p "$tree"
    if ! cmake -S "$root" -B "$tree" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" \
        >"$tree/configure.log" 2>&1; then
      # CMake's errors, and the notes it prints around them (a pkg-config
      # module it did not find goes to its standard output).
      {
        echo "build: configuring $dir failed:"
        grep -E -A 3 'CMake Error|No package|not found|needs ' "$tree/configure.log" | grep -v '^--$' | head -n 40
        echo "build: the whole log was $tree/configure.log"
      } >&2
      rm -rf "$tree/CMakeCache.txt" "$tree/CMakeFiles"
      return 1
    fi
  fi
  cmake --build "$tree" -j "$jobs" "${targets[@]}"
}

# The Linux program's Debian package, built from the linux tree: prints its path.
package_linux() {
  local tree=$build/linux
  rm -f "$tree"/skyloom_*.deb
  (cd "$tree" && cpack -G DEB >"$tree/cpack.log" 2>&1) ||
    { echo "build: cpack failed:" >&2; tail -n 20 "$tree/cpack.log" >&2; return 1; }
  ls "$tree"/skyloom_*.deb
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
    renderer) build_tree renderer -DSKYLOOM_TESTS=OFF -DSKYLOOM_LINUX_PROGRAM=OFF --target skyloom_render_cli ;;
    # The Linux program and its man page alone, then its .deb (path printed).
    linux)
      build_tree linux -DSKYLOOM_TESTS=OFF --target skyloom skyloom_man_page
      package_linux ;;
    # The libFuzzer targets alone, with clang (tests/fuzz).
    fuzz)
      build_tree fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DSKYLOOM_FUZZ=ON \
        -DSKYLOOM_TESTS=OFF --target fuzz_layout fuzz_scenecode fuzz_png \
        fuzz_settings fuzz_language fuzz_rendertext fuzz_compositorjson ;;
    *) echo "usage: build.sh [all|native|native-tools|native-asan|win64|win32|renderer|linux|fuzz ...]" >&2; exit 2 ;;
  esac
}

if [ $# -eq 0 ] || [ "$1" = all ]; then
  set -- native native-asan win64 win32
fi
for tree in "$@"; do
  build_named "$tree"
done
