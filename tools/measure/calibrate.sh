#!/usr/bin/env bash
# Measures real photographs of emission and dark nebulae with skyloom_measure:
# the nebula pictures of Debian's stellarium-data package (install it by hand;
# nothing of the product or its tests needs it), each cropped to its centre
# 614 x 614 pixels at the picture's own scale (no resampling), alpha dropped.
# Prints the tool's table; tests/telescope/calibration.txt keeps its figures.
# usage: calibrate.sh SKYLOOM_MEASURE [FOLDER]
set -euo pipefail
measure=${1:?usage: calibrate.sh SKYLOOM_MEASURE [FOLDER]}
folder=${2:-/usr/share/stellarium/nebulae/default}
[ -d "$folder" ] || { echo "calibrate.sh: $folder is missing (apt-get install stellarium-data)" >&2; exit 1; }
command -v convert >/dev/null || { echo "calibrate.sh: ImageMagick's convert is missing" >&2; exit 1; }
# Every emission and dark nebula of the package at least 1024 pixels square.
pictures="barnard142-vasey barnard150 barnard173-vasey darkshark-vasey etaCarinae ic1396 ic1805
  ic2944 ic405-vasey ic434 ic443-vasey ic4628 ldn673 m16 m17 m42 m8 n2170 n2244 n3603 n6960 n7000
  n7380 n7635-vasey n7822 rcw32 sh2-101-vasey sh2-188-vasey sh2-240 sh2-264"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in $pictures; do
  convert "$folder/$name.png" -alpha off -gravity center -crop 614x614+0+0 +repage \
    -type TrueColor "$work/$name.png"
done
"$measure" "$work"/*.png
