#!/usr/bin/env bash
# The renderer's sky beyond the view: six cube faces named after the output,
# PNG or BMP by its extension, PNG texts that say the projection and draw the
# same files again; a panorama and cube faces as Radiance HDR that ImageMagick
# reads back with light above 1.0; one sky across a layout; a progress line
# on a long render; a full disk halfway through the faces.
# Usage: cli_sky.sh RENDERER WORK_DIR
set -uo pipefail
render=$(realpath "$1")
work=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}
text_of() { python3 "$here/png_texts.py" "$1" | sed -n "s/^$2=//p"; }
size_of() { identify -format '%wx%h' "$1" 2>/dev/null; }
pixels_of() { convert "$1" rgb:- | md5sum | cut -d' ' -f1; }
faces=(px nx py ny pz nz)
TELESCOPE=(--style telescope --seed 2026 --hour 21 --quiet)

echo "a cube of PNG faces, and its texts drawing the same faces again"
"$render" "${TELESCOPE[@]}" --projection cube --size 48 --out cube.png || fail "cube: exit $?"
for face in "${faces[@]}"; do
  check "cube-$face.png is 48x48" test "$(size_of "cube-$face.png")" = 48x48
  check "cube-$face.png says its projection and face" \
    test "$(text_of "cube-$face.png" Projection)/$(text_of "cube-$face.png" Face)" = "cube/$face"
done
check "no other files" test "$(ls | wc -l)" = 6
render_text=$(text_of cube-px.png Render)
check "the Render text names the projection: $render_text" grep -q -- '--projection cube' <<<"$render_text"
mkdir again
# shellcheck disable=SC2086
(cd again && "$render" $render_text --quiet --out cube.png) || fail "the Render text failed"
for face in "${faces[@]}"; do
  check "the Render text draws cube-$face.png again" cmp -s "cube-$face.png" "again/cube-$face.png"
done
check "faces differ" test "$(pixels_of cube-px.png)" != "$(pixels_of cube-nx.png)"

echo "BMP faces by the extension; a code draws the same faces"
mkdir bmp
"$render" "${TELESCOPE[@]}" --projection cube --size 20 --out bmp/sky.BMP 2>/dev/null || fail "BMP cube: exit $?"
for face in "${faces[@]}"; do
  check "sky-$face.BMP is a 20x20 BMP" test "$(head -c 2 "bmp/sky-$face.BMP")/$(stat -c %s "bmp/sky-$face.BMP")" = "BM/$((54 + 60 * 20))"
done
code=$(text_of cube-pz.png Code)
if "$render" --code "$code" --projection cube --size 48 --quiet --out coded.png 2>code.err; then
  check "the scene code draws the same cube" cmp -s <(pixels_of coded-pz.png) <(pixels_of cube-pz.png)
elif grep -q 'needs the telescope look' code.err; then
  # Until scene codes carry the telescope look, its code draws another look.
  echo "ok: (skipped) the scene code $code holds no telescope look"
else
  fail "--code with a cube: $(cat code.err)"
fi

echo "HDR: the light before the tone curve, read by ImageMagick"
reader=convert-im6.q16hdri
# Large enough that the suns' cores are brighter than white in their pixels.
"$render" "${TELESCOPE[@]}" --suns 1 --projection equirect --size 512x256 --out pano.hdr || fail "HDR panorama: exit $?"
"$render" "${TELESCOPE[@]}" --suns 1 --projection equirect --size 512x256 --out pano.png || fail "PNG panorama: exit $?"
check "pano.hdr is a 512x256 picture to ImageMagick" test "$($reader pano.hdr -format '%wx%h' info:)" = 512x256
brightest=$($reader pano.hdr -set colorspace sRGB -format '%[fx:maxima]' info:)
check "light above 1.0 in pano.hdr (brightest $brightest)" python3 -c "import sys; sys.exit(not float('$brightest') > 1.0)"
# The 8-bit picture is that light through the tone curve: brighter light, brighter bytes.
correlation=$($reader pano.hdr -set colorspace sRGB -colorspace gray -evaluate log 1 -resize 32x16! \
  \( pano.png -colorspace gray -resize 32x16! \) -metric NCC -compare -format '%[distortion]' info: 2>/dev/null)
check "pano.png follows pano.hdr's light (correlation $correlation)" python3 -c "import sys; sys.exit(not float('$correlation') > 0.8)"
check "the PNG panorama says so" test "$(text_of pano.png Projection)" = equirect
"$render" "${TELESCOPE[@]}" --suns 1 --size 160x90 --out view.hdr || fail "HDR view: exit $?"
brightest=$($reader view.hdr -set colorspace sRGB -format '%[fx:maxima]' info:)
check "light above 1.0 in the view's view.hdr (brightest $brightest)" python3 -c "import sys; sys.exit(not float('$brightest') > 1.0)"
"$render" "${TELESCOPE[@]}" --projection cube --size 16 --out light.hdr || fail "HDR cube: exit $?"
for face in "${faces[@]}"; do
  check "light-$face.hdr is 16x16" test "$($reader "light-$face.hdr" -format '%wx%h' info:)" = 16x16
done

echo "a panorama to standard output: a BMP"
"$render" "${TELESCOPE[@]}" --projection equirect --size 32x16 --out - >stdout.bmp || fail "to stdout: exit $?"
check "standard output holds a 32x16 BMP" test "$(head -c 2 stdout.bmp)/$(stat -c %s stdout.bmp)" = "BM/$((54 + 96 * 16))"
"$render" "${TELESCOPE[@]}" --projection cube --size 8 --out - 2>cube.err
check "six faces cannot go to standard output: exit 2" test $? = 2

echo "one sky across a layout"
layout=64x40+0+20:2026:21,40x64+64+0:2026:21
"$render" --style telescope --layout "$layout" --one-sky --quiet --out desk.png || fail "one sky: exit $?"
check "desk.png is the layout's bounding box" test "$(size_of desk.png)" = 104x64
check "desk.png says one-sky" test "$(text_of desk.png Projection)" = one-sky
desk_render=$(text_of desk.png Render)
# shellcheck disable=SC2086
"$render" $desk_render --quiet --out desk-again.png || fail "the desk's Render text failed"
check "the desk's Render text draws it again" cmp -s <(pixels_of desk.png) <(pixels_of desk-again.png)

echo "a long render tells its progress"
start=$(date +%s%N)
"$render" "${TELESCOPE[@]}" --projection equirect --size 1536x768 --out long.png 2>long.err || fail "long: exit $?"
took=$((($(date +%s%N) - start) / 1000000))
if [ "$took" -ge 4000 ]; then
  check "a progress line after two seconds (took $took ms)" grep -Eq '^skyloom_render: long.png: [0-9]+% done$' long.err
else
  echo "ok: done in $took ms, before a progress line was due"
fi

echo "a full disk halfway through the faces"
if [ "$(id -u)" = 0 ] && unshare --mount true 2>/dev/null; then
  mkdir full
  # Room for two faces of 64 (12 KB each, four pages) but not a third.
  unshare --mount bash -c 'mount -t tmpfs -o size=40k tmpfs full && "$@"; echo "rc=$?" >rc.txt; ls -A full >left.txt' \
    _ "$render" "${TELESCOPE[@]}" --projection cube --size 64 --out full/f.bmp 2>full.err
  check "exit 1 ($(cat rc.txt))" test "$(cat rc.txt)" = rc=1
  check "the reason is told: $(grep cannot full.err)" grep -q 'cannot write full/f-.*: No space left on device' full.err
  check "no temporary file is left: $(tr '\n' ' ' <left.txt)" test -z "$(grep -v -- '-p[xy].bmp$\|-n[xy].bmp$\|-[pn]z.bmp$' left.txt)"
  check "some faces were written before the disk was full" test -s left.txt
else
  echo "ok: (skipped) a full disk needs root and mount namespaces"
fi

[ "$failures" = 0 ] || { echo "$failures checks failed"; exit 1; }
echo "all checks passed"
