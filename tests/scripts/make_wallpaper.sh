#!/usr/bin/env bash
# The main job writes build/wallpaper.bmp and build/wallpaper.png, one picture,
# the PNG with the texts that draw it again, and prints the BMP's path. It runs
# on a build root whose "renderer" tree is this test's own build tree (already
# built, so the script's build step has nothing to do) and with the set-up in
# its dry-run mode.
#   make_wallpaper.sh REPOSITORY_ROOT BUILD_TREE
set -uo pipefail
root=$1
tree=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ln -s "$tree" "$work/renderer"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

printed=$(SKYLOOM_BUILD=$work SKYLOOM_SETUP_DRY_RUN=1 bash "$root/scripts/make-wallpaper.sh" --size 96x64 2>"$work/report" | tail -n 1)
cat "$work/report"
[ "$printed" = "$work/wallpaper.bmp" ] || fail "printed '$printed', not the BMP's path"
[ -f "$work/wallpaper.bmp" ] && [ -f "$work/wallpaper.png" ] || fail "files: $(ls "$work")"
seed=$(sed -n 's/^seed //p' "$work/report")
[ -n "$seed" ] || fail "no seed reported"
grep -aq "Seed.$seed" "$work/wallpaper.png" || fail "the PNG has no text Seed $seed"
grep -aq "Render.--seed $seed --width 96 --height 64" "$work/wallpaper.png" || fail "the PNG has no Render text for it"
bmp=$(convert "$work/wallpaper.bmp" -depth 8 rgb:- | md5sum)
png=$(convert "$work/wallpaper.png" -depth 8 rgb:- | md5sum)
[ "$bmp" = "$png" ] || fail "the BMP and the PNG are different pictures"

# A seed given on the command line is the seed of both.
printed=$(SKYLOOM_BUILD=$work SKYLOOM_SETUP_DRY_RUN=1 bash "$root/scripts/make-wallpaper.sh" --size 96x64 --seed 42 --quiet | tail -n 1)
grep -aq "Seed.42" "$work/wallpaper.png" || fail "--seed 42 did not reach the PNG"
bmp=$(convert "$work/wallpaper.bmp" -depth 8 rgb:- | md5sum)
png=$(convert "$work/wallpaper.png" -depth 8 rgb:- | md5sum)
[ "$bmp" = "$png" ] || fail "with --seed 42 the BMP and the PNG are different pictures"

# --help: the script's usage and the renderer's options, each once; nothing
# installed, built or drawn.
rm -f "$work/wallpaper.bmp"
help=$(SKYLOOM_BUILD=$work SKYLOOM_SETUP_DRY_RUN=1 bash "$root/scripts/make-wallpaper.sh" --help 2>&1)
[ $? = 0 ] || fail "--help does not end with 0"
[ "$(grep -c '^usage: bash scripts/make-wallpaper.sh' <<<"$help")" = 1 ] || fail "--help: not its usage once: $help"
[ "$(grep -c -- '--seed' <<<"$help")" -ge 1 ] || fail "--help names no renderer option"
[ "$(grep -c '^usage: skyloom_render' <<<"$help")" -le 1 ] || fail "--help prints the renderer's usage twice"
grep -q 'wallpaper.bmp$' <<<"$(tail -n 1 <<<"$help")" && fail "--help ends with a BMP path"
grep -q '^setup: ' <<<"$help" && fail "--help runs the set-up"
[ -e "$work/wallpaper.bmp" ] && fail "--help drew a wallpaper"
echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
exit $((failures > 0))
