#!/usr/bin/env bash
# Makes the bitmaps of the configuration pages: the banner (530x214, a scene
# from our own renderer with the product name on it) and the three 160x120
# product pictures. All are 24-bit BMPs written into resources/bitmaps/.
#   tools/artwork/make_artwork.sh [RENDERER]
# RENDERER defaults to the command-line renderer of the native build tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/resources/bitmaps
build=${SKYLOOM_BUILD:-$root/build}
renderer=${1:-$build/native/tools/render/skyloom_render}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
font_light=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

save() { convert "$1" -alpha off -type TrueColor "BMP3:$2"; }

# Banner: one rendered scene, the name with a soft glow, the product line below.
if [ ! -x "$renderer" ]; then
  echo "renderer not found: $renderer (build the native tree first)" >&2
  exit 1
fi
"$renderer" --width 530 --height 214 --seed 20040513 --out "$tmp/scene.bmp"
# A dark halo behind the letters keeps them readable over bright stars.
convert "$tmp/scene.bmp" \
  \( -size 530x214 xc:none -font "$font" -pointsize 64 -fill 'rgba(0,0,20,0.85)' \
     -gravity center -annotate +0-12 'Skyloom' -annotate +0+42 'Astronomical Wallpaper Generator' \
     -channel A -morphology Dilate Disk:4 -blur 0x6 +channel \) -composite \
  -font "$font" -pointsize 64 -fill white -gravity center -annotate +0-12 'Skyloom' \
  -font "$font_light" -pointsize 17 -fill '#d8e4ff' -gravity center \
  -annotate +0+42 'Astronomical Wallpaper Generator' \
  "$tmp/banner.png"
save "$tmp/banner.png" "$out/banner.bmp"

# Tidewatch: a moon over the sea at night.
convert -size 160x120 gradient:'#0b1636'-'#2a4a7a' \
  -fill '#f4f0d8' -draw 'circle 112,34 112,52' \
  -fill '#2a4a7a' -draw 'circle 120,28 120,44' \
  -fill '#163a66' -draw 'rectangle 0,78 160,120' \
  -stroke '#9cc4f0' -strokewidth 2 -fill none \
  -draw 'bezier 0,86 20,80 40,92 60,86' -draw 'bezier 60,86 80,80 100,92 120,86' \
  -draw 'bezier 120,86 140,80 150,90 160,86' \
  -draw 'bezier 0,102 20,96 40,108 60,102' -draw 'bezier 60,102 80,96 100,108 120,102' \
  -draw 'bezier 120,102 140,96 150,106 160,102' \
  "$tmp/p1.png"
save "$tmp/p1.png" "$out/product_tidewatch.bmp"

# Emberclock: a clock face in the glow of a fire.
convert -size 160x120 radial-gradient:'#ff9a2e'-'#2a0c02' \
  -fill '#fff2dc' -stroke '#5a2a08' -strokewidth 3 -draw 'circle 80,56 80,92' \
  -stroke '#3a1a04' -strokewidth 3 -draw 'line 80,56 80,32' -draw 'line 80,56 98,64' \
  -fill '#3a1a04' -stroke none -draw 'circle 80,56 80,59' \
  -fill '#ffcc4a' -draw 'polygon 40,120 52,98 60,112 72,94 84,114 96,96 108,110 118,120' \
  "$tmp/p2.png"
save "$tmp/p2.png" "$out/product_emberclock.bmp"

# Leafcast: autumn leaves drifting over a desktop.
convert -size 160x120 gradient:'#cfe6f5'-'#7fb0d0' \
  -fill '#d9651e' -draw 'ellipse 40,36 14,7 0,360' \
  -fill '#e8a62a' -draw 'ellipse 100,28 12,6 0,360' \
  -fill '#b8401a' -draw 'ellipse 72,70 15,7 0,360' \
  -fill '#6c9a2e' -draw 'ellipse 124,84 12,6 0,360' \
  -fill '#e07a24' -draw 'ellipse 30,96 13,6 0,360' \
  -stroke '#5a3010' -strokewidth 1 \
  -draw 'line 26,36 54,36' -draw 'line 88,28 112,28' -draw 'line 57,70 87,70' \
  -draw 'line 112,84 136,84' -draw 'line 17,96 43,96' \
  -fill '#3a6f99' -stroke none -draw 'rectangle 0,112 160,120' \
  "$tmp/p3.png"
save "$tmp/p3.png" "$out/product_leafcast.bmp"

identify "$out"/*.bmp
