#!/usr/bin/env bash
# One seed gives one picture in every build: the shipped 32-bit renderer, the
# 64-bit Windows renderer (both under Wine) and the native one draw the same
# scene for a landscape and a portrait picture (the portrait view goes through
# the arc tangent), and a deep field and a telescope picture, whose bytes the
# CPU computes. The
# scene's numbers are the same bits in every build, but
# the OpenGL implementations under them (Wine's 32-bit and 64-bit GLU, Mesa
# for i386 built for the x87 unit, EGL and WGL) round a few edge and blending
# pixels differently: a byte may differ by 1, in at most 1 byte of 1000. The
# telescope sky's cube faces, which no rasteriser touches, are the same bytes.
# same_picture.sh X86_RENDER WIN64_RENDER NATIVE_RENDER ARTIFACTS
set -uo pipefail
x86=$(realpath "$1") win64=$(realpath -m "$2") native=$(realpath -m "$3") artifacts=$(realpath -m "$4")
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/tests/wine/winetest.sh"
KEEP_GOING=1
for tool in "$win64" "$native"; do
  [ -x "$tool" ] || [ -f "$tool" ] || { echo "FAIL: $tool is missing (build every tree: scripts/build.sh all)"; exit 1; }
done
rm -rf "$artifacts"
mkdir -p "$artifacts"
wine_env_start "$artifacts/prefix" 800x600x24 || fail "no Wine environment"

# render NAME TOOL WIDTH HEIGHT SEED STYLE: the picture to $artifacts/NAME.bmp.
render() {
  local name=$1 tool=$2 width=$3 height=$4 seed=$5 out=$artifacts/$1.bmp
  local args=(--width "$width" --height "$height" --seed "$seed" --style "${6:-classic}")
  if [ "$tool" = "$native" ]; then
    "$tool" "${args[@]}" --out "$out" >/dev/null 2>&1
  else
    "$WINE" "$tool" "${args[@]}" --out "$(win_path "$out")" </dev/null >/dev/null 2>&1
  fi || fail "$name: the renderer failed"
  check_bmp "$out" "$width" "$height" >/dev/null
}

# alike A B: the rule above; otherwise what differs.
alike() {
  python3 - "$1" "$2" <<'PY'
import sys
a, b = (open(p, 'rb').read() for p in sys.argv[1:3])
if len(a) != len(b) or a[:54] != b[:54]:
    sys.exit("the files' sizes or headers differ")
d = [abs(x - y) for x, y in zip(a[54:], b[54:]) if x != y]
said = f"{len(d)} of {len(a) - 54} bytes differ, by up to {max(d, default=0)}"
if max(d, default=0) > 1 or len(d) * 1000 > len(a) - 54:
    sys.exit(said)
print(said)
PY
}

while read -r width height seed style; do
  name=${width}x${height}_seed${seed}_$style
  note "$name"
  render "$name.x86" "$x86" "$width" "$height" "$seed" "$style"
  render "$name.win64" "$win64" "$width" "$height" "$seed" "$style"
  render "$name.native" "$native" "$width" "$height" "$seed" "$style"
  for other in win64 native; do
    said=$(alike "$artifacts/$name.x86.bmp" "$artifacts/$name.$other.bmp" 2>&1) &&
      echo "ok: $name: 32-bit and $other pictures alike ($said)" ||
      fail "$name: 32-bit and $other pictures: $said"
  done
  convert "$artifacts/$name.x86.bmp" "$artifacts/$name.x86.png"
done <<'CASES'
1366 768 11 classic
768 1024 3 classic
1280 720 21 deep
1280 720 2026 telescope
CASES
# The telescope sky's six cube faces, computed on the CPU: the same bytes from every build.
note "cube_48_seed2026_telescope"
cube=(--style telescope --seed 2026 --hour 21 --projection cube --size 48 --quiet)
"$WINE" "$x86" "${cube[@]}" --out "$(win_path "$artifacts/cube.x86.bmp")" </dev/null >/dev/null 2>&1 ||
  fail "cube: the 32-bit renderer failed"
"$WINE" "$win64" "${cube[@]}" --out "$(win_path "$artifacts/cube.win64.bmp")" </dev/null >/dev/null 2>&1 ||
  fail "cube: the 64-bit renderer failed"
"$native" "${cube[@]}" --out "$artifacts/cube.native.bmp" >/dev/null 2>&1 || fail "cube: the native renderer failed"
for face in px nx py ny pz nz; do
  for other in win64 native; do
    cmp -s "$artifacts/cube.x86-$face.bmp" "$artifacts/cube.$other-$face.bmp" &&
      echo "ok: cube face $face: 32-bit and $other the same bytes" ||
      fail "cube face $face: 32-bit and $other differ"
  done
done
wine_env_stop
rm -rf "$artifacts/prefix"
finish_checks same_picture
