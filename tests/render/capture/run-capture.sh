#!/usr/bin/env bash
# Runs the capture test on its own Xvfb screen (size and depth given) with its
# own copy of the Wine prefix, so the test run's display stays untouched.
# run-capture.sh EXE SCREEN EXPECTED_BPP BUILD_DIR
set -euo pipefail
exe=$1 screen=$2 bpp=$3 build=$4
export SKYLOOM_BUILD=$build
source "$(dirname "$0")/../../../scripts/wine-env.sh"
work=$build/wine/capture-$screen
mkdir -p "$work"
wine_env_start "$work/prefix" "$screen"
mkdir -p "$build/artifacts"
cd "$work"
SKYLOOM_EXPECT_BPP=$bpp SKYLOOM_CAPTURE_KEEP="$("$WINE" winepath -w "$build/artifacts/capture-$screen.bmp" 2>/dev/null)" \
  "$WINE" "$exe" </dev/null
