#!/usr/bin/env bash
# The command-line renderer's deep field as a whole program: wrong values of
# its options are refused with the reason, odd and large sizes give a picture,
# memory that runs out gives a clean refusal, and a PNG's "Render" text draws
# the same picture again. Usage: cli_deep.sh RENDERER WORK_DIR
set -euo pipefail
renderer=$1
work=$2
texts=$(dirname "$0")/../render/cli/png_texts.py
mkdir -p "$work"
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

# refused EXPECTED_REASON ARGS...: exit 2 and the reason on standard error.
refused() {
  local reason=$1 code=0
  shift
  "$renderer" "$@" --out refused.bmp >out.txt 2>err.txt || code=$?
  [ "$code" = 2 ] || fail "$*: exit $code, not 2"
  grep -qF -- "$reason" err.txt || fail "$*: no reason \"$reason\" in: $(cat err.txt)"
  [ ! -e refused.bmp ] || fail "$*: wrote a picture"
}
refused '--style: "foo" is not classic, deep or telescope' --style foo
refused '--style: "" is not classic, deep or telescope' --style=
refused '--galaxies: "1.5" is not a number from 0 to 1' --galaxies 1.5
refused '--galaxies: "-0.1" is not a number from 0 to 1' --galaxies=-0.1
refused '--galaxies: "nan" is not a number from 0 to 1' --galaxies nan
refused '--galaxies: "lots" is not a number from 0 to 1' --style deep --galaxies lots

# size WIDTH HEIGHT ARGS...: a BMP of that size, in the look $look.
look=DEEP
size() {
  local width=$1 height=$2
  shift 2
  rm -f size.bmp
  "$renderer" --style "$look" --size "${width}x${height}" --quiet --out size.bmp "$@" ||
    fail "${width}x${height} $*: exit $?"
  local stride=$(((width * 3 + 3) / 4 * 4))
  [ "$(stat -c %s size.bmp)" = $((54 + stride * height)) ] ||
    fail "${width}x${height}: file of $(stat -c %s size.bmp) bytes"
}
for look in DEEP Telescope; do
  size 1 1 --seed 1
  size 16 9000 --seed 2
  size 9000 16 --seed 3
  size 3840 2160 --seed 4 --suns 1 --stars 1 --nebulae 1 --galaxies 1
done

# A picture larger than the memory it may take: refused in one line, no crash.
# AddressSanitizer reserves its shadow memory at start, which no address-space
# limit allows; its build has this case in the allocation tests instead.
if grep -q libasan <<<"$(ldd "$renderer")"; then
  echo "skipped under AddressSanitizer: 16384x16384 in 2.7 GB"
else
  for look in deep telescope; do
    code=0
    (ulimit -v 2700000; "$renderer" --style $look --size 16384x16384 --seed 5 --quiet \
      --out huge.bmp) 2>err.txt || code=$?
    [ "$code" = 1 ] || fail "$look 16384x16384 in 2.7 GB: exit $code ($(cat err.txt))"
    [ "$(wc -l <err.txt)" = 1 ] || fail "$look 16384x16384: $(cat err.txt)"
    [ ! -e huge.bmp ] || fail "$look 16384x16384: wrote a picture"
  done
fi

# The PNG carries the look and the galaxy factor; its "Render" text draws the
# same bytes again.
"$renderer" --style deep --galaxies 0.75 --seed 77 --size 640x360 --hour 21 --quiet --out first.png
python3 "$texts" first.png >texts.txt
grep -qx 'SceneStyle=1' texts.txt || fail "no SceneStyle=1: $(cat texts.txt)"
grep -qx 'FactorNumGalaxies=0.75' texts.txt || fail "no FactorNumGalaxies=0.75"
render=$(sed -n 's/^Render=//p' texts.txt)
case " $render " in
*" --style deep --galaxies 0.75 "*) ;;
*) fail "Render text without the look: $render" ;;
esac
# shellcheck disable=SC2086
"$renderer" $render --quiet --out again.png
python3 "$texts" again.png >/dev/null
convert first.png rgb:first.rgb
convert again.png rgb:again.rgb
cmp -s first.rgb again.rgb || fail "the Render text drew another picture"
"$renderer" --seed 77 --size 640x360 --hour 21 --quiet --out classic.png
# Read whole first: grep -q stops at its match, and under pipefail the writer's
# broken pipe would fail the line.
grep -qx 'SceneStyle=0' <<<"$(python3 "$texts" classic.png)" || fail "classic picture without SceneStyle=0"
convert classic.png rgb:classic.rgb
! cmp -s first.rgb classic.rgb || fail "the look made no difference"
echo "deep-field command lines: all cases passed"
