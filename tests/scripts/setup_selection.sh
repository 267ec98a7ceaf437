#!/usr/bin/env bash
# What setup.sh would install on a machine that has nothing yet: the main job's
# "renderer" selection holds no Wine, no Windows compilers, no NSIS, no X
# server and no ImageMagick (the renderer writes PNG itself), the full one
# holds them. dpkg-query is replaced by one that reports
# every package missing; setup.sh runs in its dry-run mode.
#   setup_selection.sh REPOSITORY_ROOT
set -uo pipefail
root=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
printf '#!/bin/sh\nexit 1\n' >"$fake/dpkg-query"
chmod +x "$fake/dpkg-query"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
would() { PATH="$fake:$PATH" SKYLOOM_SETUP_DRY_RUN=1 bash "$root/scripts/setup.sh" "$@" | sed -n 's/^setup: would install //p'; }

renderer=" $(would renderer) "
linux=" $(would linux) "
full=" $(would) "
echo "renderer: $renderer"
echo "linux: $linux"
for p in cmake g++ libegl-dev libegl-mesa0 libgl1-mesa-dri libglu1-mesa-dev libpng-dev; do
  [[ $renderer == *" $p "* ]] || fail "the renderer's setup lacks $p"
done
# The Linux program builds on the renderer and adds its desktop libraries and
# what cpack and dpkg-shlibdeps run.
for p in cmake g++ libegl-dev libpng-dev libglu1-mesa-dev libx11-dev libxrandr-dev libglib2.0-dev dpkg-dev file; do
  [[ $linux == *" $p "* ]] || fail "the Linux program's setup lacks $p"
  [[ $full == *" $p "* ]] || fail "the full setup lacks $p"
done
for p in libx11-dev libxrandr-dev libglib2.0-dev; do
  [[ $renderer == *" $p "* ]] && fail "the renderer's setup installs the Linux program's $p"
done
for p in wine wine64 nsis xvfb imagemagick g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix libgtest-dev \
  libbenchmark-dev hunspell hunspell-de-de fonts-wqy-microhei xserver-xorg-core sway; do
  [[ $renderer == *" $p "* ]] && fail "the renderer's setup installs $p"
  [[ $linux == *" $p "* ]] && fail "the Linux program's setup installs $p"
  [[ $full == *" $p "* ]] || fail "the full setup lacks $p"
done
for wrong in bogus "renderer linux"; do
  PATH="$fake:$PATH" SKYLOOM_SETUP_DRY_RUN=1 bash "$root/scripts/setup.sh" $wrong >/dev/null 2>&1
  [ $? = 2 ] || fail "the selection '$wrong' is not refused"
done
echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
exit $((failures > 0))
