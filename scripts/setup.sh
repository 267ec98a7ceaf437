#!/usr/bin/env bash
# Installs what the builds and tests need on Debian 12 (run as root). Idempotent:
# when everything is present it installs nothing. What the shipped 32-bit
# programs need besides is setup-x86.sh's part.
#   setup.sh            everything: native, Windows and installer builds, tests
#   setup.sh renderer   only what the native command-line renderer needs
#   setup.sh linux      only what building and packaging the Linux program needs
# SKYLOOM_SETUP_DRY_RUN=1 prints what would be installed and changes nothing.
set -euo pipefail

# The native renderer: compilers, EGL and OpenGL on Mesa, libpng (it writes
# the main job's PNG itself).
renderer_packages=(
  cmake g++ make pkg-config
  libegl-dev libgl-dev libglu1-mesa-dev libegl-mesa0 libgl1-mesa-dri libpng-dev
)

# The Linux desktop program and its .deb: the renderer's, X11 and RandR, GIO,
# json-glib; dpkg-shlibdeps (dpkg-dev) and file for cpack.
linux_packages=(
  "${renderer_packages[@]}"
  libx11-dev libxrandr-dev libglib2.0-dev libjson-glib-dev
  dpkg-dev file
)

packages=(
  cmake g++ make pkg-config
  libgtest-dev googletest libbenchmark-dev
  libegl-dev libgl-dev libglu1-mesa-dev libegl-mesa0 libgl1-mesa-dri libpng-dev
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine64 libosmesa6
  xvfb xauth x11-utils x11-apps imagemagick
  # An independent checker of PNG files: every chunk and its CRC.
  pngcheck
  # An independent reader of Radiance HDR files that keeps light above 1.0.
  imagemagick-6.q16hdri
  # Monitors side by side: Xorg's dummy video driver with Xinerama (Xvfb puts every screen at 0,0).
  xserver-xorg-core xserver-xorg-video-dummy
  nsis faketime python3 clang-format git locales
  # The language files' dictionaries: hunspell's, Voikko for Finnish, MeCab for Japanese.
  hunspell hunspell-cs hunspell-da hunspell-de-de hunspell-el hunspell-en-us hunspell-es hunspell-fr
  hunspell-hu hunspell-it hunspell-ko hunspell-nl hunspell-no hunspell-pl hunspell-pt-br hunspell-ro
  hunspell-ru hunspell-sk hunspell-sl hunspell-sr hunspell-sv hunspell-tr hunspell-uk
  python3-libvoikko voikko-fi mecab mecab-ipadic-utf8
  # The Linux program: X11 and RandR, GIO (GSettings, D-Bus), json-glib; its tests run the
  # real desktop parts: RandR tools, a session bus with dconf and the GNOME
  # schemas (and Cinnamon's and MATE's), xfconfd, headless sway with swaybg and grim,
  # systemd-analyze; dconf compiles a database with locked keys; real KDE Plasma
  # (KWin's virtual outputs) and GNOME Shell (headless).
  libx11-dev libxrandr-dev libglib2.0-dev libjson-glib-dev
  plasma-desktop kwin-wayland qtwayland5 libkf5screen-bin gnome-shell
  x11-xserver-utils dbus-daemon dconf-service dconf-gsettings-backend dconf-cli gsettings-desktop-schemas
  cinnamon-desktop-data mate-desktop-common
  libglib2.0-bin xfconf libxfconf-0-3 sway swaybg grim systemd
  # The Debian package: dpkg-shlibdeps, cpack's file, the desktop entry, man
  # page and lintian checks; the fresh Debian root that runs the main job and
  # the Linux path from nothing.
  dpkg-dev file desktop-file-utils man-db lintian debootstrap
  # The fuzz tree: clang with libFuzzer; the hostile cases time and measure runs.
  clang libclang-rt-14-dev time
  # Chinese, Japanese and Korean letters in the program's windows under Wine.
  fonts-wqy-microhei
)

dry_run=${SKYLOOM_SETUP_DRY_RUN:-}
if [ "${1:-}" = renderer ] && [ $# = 1 ]; then
  packages=("${renderer_packages[@]}")
elif [ "${1:-}" = linux ] && [ $# = 1 ]; then
  packages=("${linux_packages[@]}")
elif [ $# -gt 0 ]; then
  echo "usage: setup.sh [renderer|linux]" >&2
  exit 2
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ -n "$dry_run" ]; then
  echo "setup: would install ${missing[*]:-nothing}"
  exit 0
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  apt-get update -qq -o DPkg::Lock::Timeout=600
  DEBIAN_FRONTEND=noninteractive apt-get install -o DPkg::Lock::Timeout=600 -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
