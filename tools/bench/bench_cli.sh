#!/usr/bin/env bash
# Times the native command-line renderer as a whole process against xplanet,
# both writing a 1920x1080 BMP, run alternately; then its start-up (a 64x64
# render) and its memory peak above the driver's baseline against the floor of
# one frame's buffers and textures. bench_cli.sh [RUNS] after scripts/build.sh
# native. BENCH_CPUS=0,1 runs everything on those cores only (taskset);
# BENCH_ARGS="--style deep" adds options to every render (the deep field).
# Prints every figure with the machine's core count and load.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${SKYLOOM_BUILD:-$root/build}
runs=${1:-7}
cli=$build/native/tools/render/skyloom_render
[ -x "$cli" ] || { echo "build the native tree first: scripts/build.sh native" >&2; exit 1; }
# xplanet is only needed here, so it is installed here rather than by setup.
if ! command -v xplanet >/dev/null; then
  if [ "$(id -u)" = 0 ]; then
    apt-get install -y xplanet >/dev/null
  else
    echo "xplanet is missing (apt-get install xplanet)" >&2
    exit 1
  fi
fi
read -r -a extra <<<"${BENCH_ARGS:-}"
pin=()
if [ -n "${BENCH_CPUS:-}" ]; then
  pin=(taskset -c "$BENCH_CPUS")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Runs a command; prints "wall_ms cpu_ms peak_kb".
measure() {
  local start end
  start=$(date +%s%N)
  "${pin[@]}" /usr/bin/time -f '%U %S %M' -o "$work/time" "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  read -r user sys peak <"$work/time"
  awk -v w=$(((end - start) / 1000000)) -v u="$user" -v s="$sys" -v p="$peak" \
    'BEGIN { printf "%d %d %d\n", w, (u + s) * 1000, p }'
}
median() { printf '%s\n' "$@" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
load() { cut -d' ' -f1-3 /proc/loadavg; }

echo "cores $(nproc)${BENCH_CPUS:+, pinned to $BENCH_CPUS}; load at start $(load)"
measure "$cli" "${extra[@]}" --seed 1 --width 64 --height 64 --out warm.bmp >/dev/null
sky_wall=() sky_cpu=() xp_wall=() xp_cpu=() small_wall=() small_cpu=() base_peak=()
for i in $(seq 1 "$runs"); do
  read -r w c p < <(measure "$cli" "${extra[@]}" --seed "$i" --width 1920 --height 1080 --out sky.bmp)
  sky_wall+=("$w") sky_cpu+=("$c")
  read -r w c p < <(measure xplanet -num_times 1 -geometry 1920x1080 -output xplanet.bmp)
  xp_wall+=("$w") xp_cpu+=("$c")
  read -r w c p < <(measure "$cli" "${extra[@]}" --seed "$i" --width 64 --height 64 --out small.bmp)
  small_wall+=("$w") small_cpu+=("$c") base_peak+=("$p")
done
sw=$(median "${sky_wall[@]}") xw=$(median "${xp_wall[@]}")
sc=$(median "${sky_cpu[@]}") xc=$(median "${xp_cpu[@]}")
echo "1920x1080 whole process, medians of $runs (wall ms, CPU ms):"
echo "  skyloom_render $sw wall, $sc CPU"
echo "  xplanet        $xw wall, $xc CPU"
awk -v a="$sw" -v b="$xw" -v c="$sc" -v d="$xc" \
  'BEGIN { printf "  ratio skyloom/xplanet %.2f wall, %.2f CPU\n", a / b, c / d }'
echo "start-up (64x64 whole process): $(median "${small_wall[@]}") ms wall, $(median "${small_cpu[@]}") ms CPU"

# Start-up and per-picture cost apart, where the renderer takes --count: one
# picture against five in one process.
if "$cli" --help | grep -q -- --count; then
  one=() five=()
  for i in 1 2 3; do
    read -r w c p < <(measure "$cli" "${extra[@]}" --seed "$i" --count 1 --width 1920 --height 1080 --out one.bmp)
    one+=("$w")
    read -r w c p < <(measure "$cli" "${extra[@]}" --seed "$i" --count 5 --width 1920 --height 1080 --out five.bmp)
    five+=("$w")
  done
  awk -v a="$(median "${one[@]}")" -v b="$(median "${five[@]}")" 'BEGIN {
    per = (b - a) / 4
    printf "--count 1 vs 5 at 1920x1080 (medians of 3): %d / %d ms wall; per picture %.0f ms, start-up %.0f ms\n", a, b, per, a - per }'
fi

# Memory: peak resident size above the 64x64 render's, against the floor of one
# frame: the RGBA colour buffer, the read-back, the nebula textures (four of
# the field size, which is the largest power of two within the width and
# 1024) and the 256x256 flare.
base=$(median "${base_peak[@]}")
echo "memory peak above the driver's baseline ($base KB at 64x64):"
for size in 1920x1080 3840x2160; do
  width=${size%x*} height=${size#*x}
  peaks=()
  for i in 1 2 3; do
    read -r w c p < <(measure "$cli" "${extra[@]}" --seed "$i" --width "$width" --height "$height" --out mem.bmp)
    peaks+=("$p")
  done
  peak=$(median "${peaks[@]}")
  field=1
  while [ $((field * 2)) -le "$width" ] && [ $((field * 2)) -le 1024 ]; do field=$((field * 2)); done
  stride=$(((width * 3 + 3) / 4 * 4))
  floor=$(((width * height * 4 + stride * height + 4 * field * field + 256 * 256) / 1024))
  awk -v s="$size" -v p="$peak" -v b="$base" -v f="$floor" \
    'BEGIN { printf "  %s: %d KB above baseline, floor %d KB, %.2f x floor\n", s, p - b, f, (p - b) / f }'
done
echo "load at end $(load)"
