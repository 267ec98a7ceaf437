#!/usr/bin/env bash
# Installs what the builds and tests need on Debian 12 (run as root). Idempotent:
# when everything is present it installs nothing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libgtest-dev googletest libbenchmark-dev
  libegl-dev libgl-dev libglu1-mesa-dev libegl-mesa0 libgl1-mesa-dri libpng-dev
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine64 libosmesa6
  xvfb xauth x11-utils x11-apps imagemagick
  nsis faketime python3 clang-format git locales
)

# These kernels run no 32-bit Linux code, so wine32 cannot work here: the tests
# run the 64-bit build of the same sources under wine64, and /usr/bin/wine only
# picks wine64 when wine32 is absent.
if dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed'; then
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq wine32:i386 >/dev/null
fi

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
