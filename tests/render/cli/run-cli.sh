#!/usr/bin/env bash
# The Windows command-line renderer in a fresh Wine prefix: it writes the file,
# prints seed, size and time, refuses bad options, and leaves the user's
# Skyloom settings alone (no registry key appears, whatever the overrides).
# run-cli.sh EXE BUILD_ROOT
set -euo pipefail
exe=$1 build=$2
export SKYLOOM_BUILD=$build
source "$(dirname "$0")/../../wine/winetest.sh"
work=$build/wine/cli-test
mkdir -p "$work"
wine_env_start "$work/prefix" 800x600x24
cd "$work"
rm -f cli.bmp

out=$("$WINE" "$exe" --width 64 --height 48 --seed 3 --suns 0.9 --sun-scheme 2 --sun-color FF8000 --flares off \
        --dark-patches off --nebulae 0.3 --out cli.bmp </dev/null | tr -d '\r')
echo "$out"
grep -qx 'seed 3' <<<"$out" || fail "seed not printed"
grep -qx 'size 64x48' <<<"$out" || fail "size not printed"
grep -q '^time [0-9.]* ms$' <<<"$out" || fail "time not printed"
[ "$(stat -c %s cli.bmp)" = $((54 + 48 * 192)) ] || fail "file size $(stat -c %s cli.bmp)"
[ "$(head -c 2 cli.bmp)" = BM ] || fail "not a BMP"

# Without --seed one is chosen and printed.
out=$("$WINE" "$exe" --width 32 --height 32 --out cli.bmp </dev/null | tr -d '\r')
grep -q '^seed [0-9][0-9]*$' <<<"$out" || fail "no seed printed: $out"

# A .png output: a PNG with the picture's seed, size, hour and settings as
# text chunks, whose "Render" options draw the same picture again.
png_texts=$(dirname "$0")/png_texts.py
rm -f cli.png
"$WINE" "$exe" --width 64 --height 48 --seed 4000000000 --hour 22 --nebula-color 1A2B3C --out cli.png </dev/null >/dev/null ||
  fail "no PNG written"
texts=$("$png_texts" cli.png) || fail "bad PNG: $texts"
echo "$texts"
for line in Software=Skyloom Seed=4000000000 Width=64 Height=48 Hour=22 CustomNebulaColor=$((0x3C2B1A)) \
            'Render=--seed 4000000000 --width 64 --height 48 --hour 22 --suns 0.150000006 --stars 0.349999994 --nebulae 0.219999999 --sun-scheme 0 --nebula-scheme 2 --sun-color FFFFFF --nebula-color 1A2B3C --flares on --dark-patches on --style classic --galaxies 0.300000012'; do
  grep -qxF -- "$line" <<<"$texts" || fail "no text $line"
done
options=$(sed -n 's/^Render=//p' <<<"$texts")
# shellcheck disable=SC2086
"$WINE" "$exe" $options --out again.bmp </dev/null >/dev/null || fail "the Render options were refused"
[ "$(compare -metric AE cli.png again.bmp null: 2>&1)" = 0 ] || fail "the Render options drew another picture"
"$WINE" "$exe" --width 64 --height 48 --hour 24 --out cli.bmp </dev/null >/dev/null 2>&1 && fail "hour 24 accepted"

# Every command-line case, as natively; the system's error texts are Windows'.
python3 "$(dirname "$0")/cli_table.py" "$exe" "$work/table" --wine || fail "command-line table"

set +e
"$WINE" "$exe" --out 'Z:\no\such\folder\x.bmp' --width 16 --height 16 </dev/null >/dev/null 2>&1; [ $? = 1 ] || fail "unwritable file not reported"
key_missing "$KEY" || fail "the renderer wrote Skyloom settings"
set -e
echo "ok"
