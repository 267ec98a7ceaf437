# Sourced by wine-env.sh: the prefixes of the 32-bit programs. With
# SKYLOOM_WINE_X86=1 every prefix is a copy of a template whose syswow64 holds
# Wine's 32-bit DLLs: Wine stays 64-bit, and its 64-bit loader starts the
# 32-bit loader for a 32-bit program, which the kernel runs itself where it
# can, else qemu's user-mode emulation (scripts/setup-x86.sh).
# shellcheck shell=bash

WINE_X86_DLLS=/usr/lib/i386-linux-gnu/wine/i386-windows
# Wine's own rule: the 32-bit loader is the 64-bit one's name without "64".
WINE_X86_LOADER=${WINE%64}

wine_x86_wanted() {
  [ "${SKYLOOM_WINE_X86:-}" = 1 ]
}

# The tests' deadlines (tests/wine/winetest.sh) are this many times longer for
# emulated programs; a deadline only costs time when something fails.
if wine_x86_wanted; then
  WINE_WAIT_FACTOR=${WINE_WAIT_FACTOR:-8}
else
  WINE_WAIT_FACTOR=${WINE_WAIT_FACTOR:-1}
fi

# Says in one line why 32-bit programs cannot run here.
wine_x86_check() {
  local why=
  if [ ! -x "$WINE_X86_LOADER" ]; then
    why="Wine's 32-bit loader $WINE_X86_LOADER is missing (wine32:i386)"
  elif [ ! -f "$WINE_X86_DLLS/kernel32.dll" ]; then
    why="Wine's 32-bit DLLs are missing ($WINE_X86_DLLS)"
  elif ! "$WINE_X86_LOADER" --version </dev/null 2>/dev/null | grep -q '^wine-'; then
    if [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
      why="the i386 program $WINE_X86_LOADER does not start, not even through qemu-i386"
    else
      why="the kernel runs no i386 program and none is registered with binfmt_misc"
    fi
  fi
  [ -z "$why" ] && return 0
  echo "32-bit programs cannot run here: $why (scripts/setup-x86.sh sets this up)" >&2
  return 1
}

# wine_x86_template BASE TEMPLATE: makes TEMPLATE from the 64-bit template
# BASE once; several scripts may ask at the same moment.
wine_x86_template() {
  local base=$1 template=$2
  wine_x86_check || return 1
  (
    flock 9
    [ -f "$template/user.reg" ] && exit 0
    rm -rf "$template" "$template.new"
    cp -a "$base" "$template.new"
    cp -a "$WINE_X86_DLLS/." "$template.new/drive_c/windows/syswow64/"
    export WINEPREFIX=$template.new
    unset DISPLAY
    "$WINE" wineboot -u </dev/null >/dev/null 2>&1
    "$WINESERVER" -w
    local said
    said=$("$WINE" 'C:\windows\syswow64\cmd.exe' /c echo 32-bit </dev/null 2>/dev/null | tr -d '\r')
    "$WINESERVER" -k >/dev/null 2>&1
    "$WINESERVER" -w >/dev/null 2>&1
    if [ "$said" != 32-bit ]; then
      echo "32-bit programs cannot run here: Wine's 32-bit cmd.exe did not run in the prefix" >&2
      exit 1
    fi
    mv "$template.new" "$template"
  ) 9>"$template.lock"
}
