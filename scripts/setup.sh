#!/usr/bin/env bash
# Installs what the builds and tests need on Debian 12 (run as root). Idempotent:
# when everything is present it installs nothing. What the shipped 32-bit
# programs need besides is setup-x86.sh's part.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libgtest-dev googletest libbenchmark-dev
  libegl-dev libgl-dev libglu1-mesa-dev libegl-mesa0 libgl1-mesa-dri libpng-dev
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine64 libosmesa6
  xvfb xauth x11-utils x11-apps imagemagick
  # Monitors side by side: Xorg's dummy video driver with Xinerama (Xvfb puts every screen at 0,0).
  xserver-xorg-core xserver-xorg-video-dummy
  nsis faketime python3 clang-format git
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
