#!/usr/bin/env bash
# Soak benchmark (not a test): the real skyloom.exe under Wine in continuous
# mode for CHANGES wallpaper changes (default 300), sampled every 25, to show
# that memory, handles, GDI and USER objects stay flat after warm-up.
# usage: soak_bench.sh [CHANGES] [SCREEN]   (after scripts/build.sh win64)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../../.." && pwd)
build=${SKYLOOM_BUILD:-$repo/build}
export SKYLOOM_EXE=$build/win64/app/shell/skyloom.exe CTL_EXE=$build/win64/tools/wintest/ctl.exe
export DATA_DIR=$repo/data CASE_ROOT=$build/bench-shell SKYLOOM_BUILD=$build
export ARTIFACT_DIR=$build/bench-shell/artifacts
export SOAK_CHANGES=${1:-300} SOAK_SCREEN=${2:-1920x1080x24} SOAK_EVERY=25 SOAK_NAME=soak_bench
mkdir -p "$CASE_ROOT"
exec bash "$repo/tests/shell/integration/soak.sh"
