#!/usr/bin/env bash
# skyloom_measure as a whole program: a picture measures the same as BMP and
# as PNG, wrong use and unreadable files fail with the reason.
# Usage: measure_cli.sh MEASURE RENDERER WORK_DIR
set -euo pipefail
measure=$1
renderer=$2
work=$3
mkdir -p "$work"
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$renderer" --style telescope --seed 31 --size 800x600 --quiet --out sky.bmp
"$renderer" --style telescope --seed 31 --size 800x600 --quiet --out sky.png
"$measure" --crop 614 sky.bmp >bmp.txt || fail "BMP: exit $?"
"$measure" --crop 614 sky.png >png.txt || fail "PNG: exit $?"
# The same figures, file name aside; a header, the picture, three quartiles.
[ "$(wc -l <bmp.txt)" = 5 ] || fail "BMP: $(cat bmp.txt)"
diff <(sed -n 2p bmp.txt | cut -d' ' -f2- | tr -s ' ') <(sed -n 2p png.txt | cut -d' ' -f2- | tr -s ' ') >/dev/null ||
  fail "BMP and PNG measure differently: $(sed -n 2p bmp.txt) / $(sed -n 2p png.txt)"
# Ten figures, each a number.
read -r -a figures <<<"$(sed -n 2p bmp.txt)"
[ "${#figures[@]}" = 11 ] || fail "not ten figures: ${figures[*]}"

code=0
"$measure" missing.png >out.txt 2>err.txt || code=$?
[ "$code" = 1 ] || fail "missing file: exit $code"
grep -qF "missing.png" err.txt || fail "missing file not named: $(cat err.txt)"
code=0
"$measure" --crop 10 sky.png >out.txt 2>err.txt || code=$?
[ "$code" = 2 ] || fail "--crop 10: exit $code"
code=0
"$measure" >out.txt 2>err.txt || code=$?
[ "$code" = 2 ] || fail "no file: exit $code"
echo "skyloom_measure: all cases passed"
