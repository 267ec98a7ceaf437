#!/usr/bin/env bash
# Times the Windows command-line renderer as a whole process under Wine:
# bench_wine_cli.sh [RUNS] (after scripts/build.sh all). Prints each run and
# the medians of the process wall time and of the renderer's own figure.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
export SKYLOOM_BUILD=${SKYLOOM_BUILD:-$root/build}
build=$SKYLOOM_BUILD
runs=${1:-5}
source "$root/scripts/wine-env.sh"
work=$build/wine/bench-cli
mkdir -p "$work"
wine_env_start "$work/prefix" 1920x1080x24
exe=$build/win64/tools/render/skyloom_render.exe
cd "$work"
"$WINE" "$exe" --seed 1 --out warmup.bmp </dev/null >/dev/null
walls=() inner=()
for i in $(seq 1 "$runs"); do
  start=$(date +%s%N)
  line=$("$WINE" "$exe" --seed "$i" --width 1920 --height 1080 --out bench.bmp </dev/null | tr -d '\r' | awk '$1 == "time" { print $2 }')
  end=$(date +%s%N)
  wall=$(( (end - start) / 1000000 ))
  echo "run $i: process ${wall} ms, render and write ${line} ms"
  walls+=("$wall") inner+=("$line")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
echo "median process $(median "${walls[@]}") ms, median render and write $(median "${inner[@]}") ms (nproc $(nproc))"
rm -f bench.bmp warmup.bmp
