#!/usr/bin/env bash
# The main job: installs what the native renderer needs and is missing (no Wine,
# no Windows compilers, no NSIS), builds the renderer alone, renders one
# 1920x1080 wallpaper to build/wallpaper.bmp and the same picture to
# build/wallpaper.png (the renderer's own PNG, with the texts that draw it
# again) and prints the BMP's path. Extra arguments go to the renderer
# (e.g. --seed 42).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export SKYLOOM_BUILD=${SKYLOOM_BUILD:-$root/build}
build=$SKYLOOM_BUILD

"$root/scripts/setup.sh" renderer
"$root/scripts/build.sh" renderer >/dev/null

render=$build/renderer/tools/render/skyloom_render
out=$build/wallpaper.bmp
# One seed and hour for both files, chosen as the renderer would (the clock's
# milliseconds, the local hour); a --seed or --hour among the arguments comes
# later and wins.
same=(--seed $(($(date +%s%3N) & 0xFFFFFFFF)) --hour "$(date +%-H)")
"$render" --width 1920 --height 1080 "${same[@]}" --out "$out" "$@" >&2
"$render" --width 1920 --height 1080 "${same[@]}" --out "${out%.bmp}.png" "$@" --quiet
echo "$out"
