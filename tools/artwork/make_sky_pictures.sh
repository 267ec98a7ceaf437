#!/usr/bin/env bash
# Makes the pictures of "A sky all around" for the README (docs/) and the help
# page (data/): the six faces of one cube map laid out as a cross (+Y above,
# -X +Z +X -Z across, -Y below: each face as its file holds it, so the cross
# joins up), a 2:1 panorama of the same sky, and a desk of two monitors, the
# right one portrait, showing one sky across both, the monitors framed as on
# a desk. All with one seed in the telescope look.
#   tools/artwork/make_sky_pictures.sh [RENDERER] [SEED]
# RENDERER defaults to the command-line renderer of the native build tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${SKYLOOM_BUILD:-$root/build}
renderer=${1:-$build/native/tools/render/skyloom_render}
seed=${2:-2033}
if [ ! -x "$renderer" ]; then
  echo "renderer not found: $renderer (build the native tree first)" >&2
  exit 1
fi
# The face names in a font of the test machine's (fonts-wqy-microhei, set up by scripts/setup.sh).
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sky=(--style telescope --seed "$seed" --hour 22 --quiet)

# The cube: faces of 512, a cross of 4 x 3 faces.
n=512
"$renderer" "${sky[@]}" --projection cube --size $n --out "$tmp/cube.png"
at() { echo "+$(($1 * n))+$(($2 * n))"; }
convert -size $((4 * n))x$((3 * n)) xc:'#202428' \
  "$tmp/cube-py.png" -geometry "$(at 1 0)" -composite \
  "$tmp/cube-nx.png" -geometry "$(at 0 1)" -composite \
  "$tmp/cube-pz.png" -geometry "$(at 1 1)" -composite \
  "$tmp/cube-px.png" -geometry "$(at 2 1)" -composite \
  "$tmp/cube-nz.png" -geometry "$(at 3 1)" -composite \
  "$tmp/cube-ny.png" -geometry "$(at 1 2)" -composite \
  -font "$font" -fill '#c8ccd0' -pointsize 36 -gravity NorthWest \
  -annotate "$(at 1 0)" ' +Y (py)' -annotate "$(at 0 1)" ' -X (nx)' -annotate "$(at 1 1)" ' +Z (pz)' \
  -annotate "$(at 2 1)" ' +X (px)' -annotate "$(at 3 1)" ' -Z (nz)' -annotate "$(at 1 2)" ' -Y (ny)' \
  "$tmp/cross.png"
convert "$tmp/cross.png" -filter Lanczos -resize 1024x768 -strip -quality 90 "$root/docs/sky-cube-cross.jpg"
convert "$tmp/cross.png" -filter Lanczos -resize 480x360 -strip "PNG24:$root/data/help_cube.png"

# The panorama of the same sky.
"$renderer" "${sky[@]}" --projection equirect --size 2048x1024 --out "$tmp/panorama.png"
convert "$tmp/panorama.png" -filter Lanczos -resize 1024x512 -strip -quality 90 "$root/docs/sky-panorama.jpg"
convert "$tmp/panorama.png" -filter Lanczos -resize 480x240 -strip "PNG24:$root/data/help_panorama.png"

# Two monitors: 1920x1080 on the left, centred beside 1080x1920 standing on
# the right; one sky across both, framed by bezels on a desk-coloured ground.
"$renderer" --style telescope --quiet \
  --layout "1920x1080+0+420:$seed:22,1080x1920+1920+0:$seed:22" --one-sky --out "$tmp/desk.png"
bezel=36
convert "$tmp/desk.png" -fill '#3a3f45' -draw "rectangle 0,0 1919,419" -draw "rectangle 0,1500 1919,1919" \
  \( -size 1920x1080 xc:none -stroke '#111111' -strokewidth $((2 * bezel)) -fill none \
     -draw "rectangle 0,0 1919,1079" \) -geometry +0+420 -composite \
  \( -size 1080x1920 xc:none -stroke '#111111' -strokewidth $((2 * bezel)) -fill none \
     -draw "rectangle 0,0 1079,1919" \) -geometry +1920+0 -composite \
  -bordercolor '#3a3f45' -border 60 "$tmp/desk-framed.png"
convert "$tmp/desk-framed.png" -filter Lanczos -resize 1000x -strip -quality 90 "$root/docs/sky-desk.jpg"
convert "$tmp/desk-framed.png" -filter Lanczos -resize 480x -strip "PNG24:$root/data/help_desk.png"
echo "wrote docs/sky-cube-cross.jpg, docs/sky-panorama.jpg, docs/sky-desk.jpg and data/help_cube.png, help_panorama.png, help_desk.png"
