#!/usr/bin/env bash
# The main job: installs what the native renderer needs and is missing (no Wine,
# no Windows compilers, no NSIS), builds the renderer alone, renders one
# 1920x1080 wallpaper to build/wallpaper.bmp (and a PNG beside it) and prints
# the file's path. Extra arguments go to the renderer (e.g. --seed 42).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export SKYLOOM_BUILD=${SKYLOOM_BUILD:-$root/build}
build=$SKYLOOM_BUILD

"$root/scripts/setup.sh" renderer
"$root/scripts/build.sh" renderer >/dev/null

out=$build/wallpaper.bmp
"$build/renderer/tools/render/skyloom_render" --width 1920 --height 1080 --out "$out" "$@" >&2
convert "$out" "${out%.bmp}.png"
echo "$out"
