#!/usr/bin/env bash
# The main job: installs what the native renderer needs and is missing (no Wine,
# no Windows compilers, no NSIS, nothing of the Linux desktop program), builds
# the renderer alone, renders one 1920x1080 wallpaper to build/wallpaper.bmp
# and the same picture to build/wallpaper.png (the renderer's own PNG, with the
# texts that draw it again) and prints the BMP's path. Extra arguments go to
# the renderer (e.g. --seed 42).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export SKYLOOM_BUILD=${SKYLOOM_BUILD:-$root/build}
build=$SKYLOOM_BUILD
render=$build/renderer/tools/render/skyloom_render

usage() {
  cat <<'TEXT'
usage: bash scripts/make-wallpaper.sh [RENDERER OPTIONS]
Installs what the renderer needs (as root, only what is missing), builds it
into build/renderer, renders one 1920x1080 wallpaper to build/wallpaper.bmp
and the same picture to build/wallpaper.png, and prints the BMP's path.
Options go to the renderer and win over the defaults, for example
  bash scripts/make-wallpaper.sh --seed 42 --size 2560x1440 --style deep
TEXT
  if [ -x "$render" ]; then
    printf '\nThe renderer'"'"'s options:\n'
    "$render" --help
  else
    echo "(The renderer's options are listed here once it is built: run the script once.)"
  fi
}

for arg in "$@"; do
  case "$arg" in
    -h | --help) usage; exit 0 ;;
  esac
done

# Standard output is the BMP's path alone: what set-up says goes to standard error.
"$root/scripts/setup.sh" renderer >&2
# The build's progress goes to a log; its errors (a configure's cause, a
# compiler's message) reach the terminal.
mkdir -p "$build"
log=$build/renderer-build.log
if ! "$root/scripts/build.sh" renderer >"$log"; then
  echo "make-wallpaper: building the renderer failed (its progress: $log)" >&2
  exit 1
fi

out=$build/wallpaper.bmp
# One seed and hour for both files, chosen as the renderer would (the clock's
# milliseconds, the local hour); a --seed or --hour among the arguments comes
# later and wins.
same=(--seed $(($(date +%s%3N) & 0xFFFFFFFF)) --hour "$(date +%-H)")
"$render" --width 1920 --height 1080 "${same[@]}" --out "$out" "$@" >&2
"$render" --width 1920 --height 1080 "${same[@]}" --out "${out%.bmp}.png" "$@" --quiet
echo "$out"
