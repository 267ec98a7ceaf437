#!/usr/bin/env bash
# Makes the pictures that show the looks side by side, all from the real
# renderer at default settings:
# - the help page's "Looks" section: one scene seed in the classic look, the
#   deep field and the telescope, 320x180 PNGs rendered at 1280x720 and scaled
#   down (as a wallpaper looks on a small screen), written into data/ with no
#   text chunks;
# - the README's docs/looks.jpg: four seeds in rows, the three looks in
#   columns, each rendered at 1920x1080 and scaled to 480x270.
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
looks="classic deep telescope"

seed=2031
for look in $looks; do
  "$renderer" --style "$look" --seed "$seed" --size 1280x720 --hour 12 --quiet --out "$tmp/$look.bmp"
  convert "$tmp/$look.bmp" -filter Lanczos -resize 320x180 -strip "PNG24:$root/data/help_$look.png"
done
echo "wrote data/help_classic.png, data/help_deep.png and data/help_telescope.png"

tiles=()
for seed in 2026 2027 2028 2029; do
  for look in $looks; do
    "$renderer" --style "$look" --seed "$seed" --size 1920x1080 --hour 12 --quiet --out "$tmp/$seed-$look.bmp"
    convert "$tmp/$seed-$look.bmp" -filter Lanczos -resize 480x270 "$tmp/$seed-$look.png"
    tiles+=("$tmp/$seed-$look.png")
  done
done
montage "${tiles[@]}" -tile 3x -geometry +4+4 -background '#202020' -strip -quality 88 "$root/docs/looks.jpg"
echo "wrote docs/looks.jpg"
