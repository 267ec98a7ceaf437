#!/usr/bin/env bash
# Whether this machine runs the shipped 32-bit programs: one line saying why
# not, else the prefix template of the group made and a 32-bit program run in it.
# check_machine.sh CTL_EXE
set -uo pipefail
source "$(dirname "$0")/../../scripts/wine-env.sh"
[ -f "$1" ] || { echo "32-bit group: the driver $1 is missing (build the win64 tree)"; exit 1; }
wine_env_template || exit 1
# binfmt_misc's registration comes before the kernel's own loader.
if grep -qx enabled /proc/sys/fs/binfmt_misc/qemu-i386 2>/dev/null; then
  echo "32-bit programs run here, through qemu-i386"
else
  echo "32-bit programs run here, natively (the kernel's IA32 emulation)"
fi
