#!/usr/bin/env bash
# Makes the two small pictures of the help page's "Looks" section: one scene
# seed in the classic look and in the deep field, 320x180 PNGs rendered at
# 1280x720 and scaled down (as a wallpaper looks on a small screen), written
# into data/ with no text chunks.
#   tools/artwork/make_look_pictures.sh [RENDERER]
# RENDERER defaults to the command-line renderer of the native build tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${SKYLOOM_BUILD:-$root/build}
renderer=${1:-$build/native/tools/render/skyloom_render}
if [ ! -x "$renderer" ]; then
  echo "renderer not found: $renderer (build the native tree first)" >&2
  exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
seed=2031
for look in classic deep; do
  "$renderer" --style "$look" --seed "$seed" --size 1280x720 --hour 12 --quiet --out "$tmp/$look.bmp"
  convert "$tmp/$look.bmp" -filter Lanczos -resize 320x180 -strip "PNG24:$root/data/help_$look.png"
done
echo "wrote data/help_classic.png and data/help_deep.png"
