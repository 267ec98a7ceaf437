#!/usr/bin/env bash
# Makes this machine run the shipped 32-bit Windows programs (run as root, from
# test.sh). Where the kernel runs i386 programs itself (IA32 emulation), they
# run directly: only wine32 and its 32-bit libraries are installed, and a qemu
# registration for i386 that an earlier run made is removed, since binfmt_misc
# would send every i386 program through it. Elsewhere 32-bit Wine runs under
# qemu's user-mode emulation: Debian 12's qemu (7.2) cannot map Wine's shared
# data, the one from the backports suite (10) can. Idempotent: when everything
# is in place it changes nothing. What it changes on the machine:
#   - the i386 architecture for dpkg, and the packages wine32:i386 with the
#     32-bit libraries its programs use here (OSMesa for off-screen OpenGL, the
#     X extensions the 64-bit side has)
#   - without the kernel's IA32 emulation: an apt source for the backports
#     suite, on the mirror of the machine's own Debian source
#     (/etc/apt/sources.list.d/skyloom-backports.sources), binfmt-support and
#     qemu-user-static from backports, binfmt_misc mounted, and i386 programs
#     registered to run through /usr/bin/qemu-i386-static (lost at reboot; the
#     next run registers again)
# Prints one line and exits 1 when the machine cannot be made to run 32-bit code.
set -euo pipefail

QEMU_MIN_VERSION=1:10
SOURCE_FILE=/etc/apt/sources.list.d/skyloom-backports.sources
BINFMT_DIR=/proc/sys/fs/binfmt_misc
# An i386 ELF executable; the mask ignores the OS/ABI byte and the ELF type's low bit.
I386_MAGIC='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
I386_MASK='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

cannot() {
  echo "setup: 32-bit programs cannot run here: $*" >&2
  exit 1
}

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

. /etc/os-release
codename=${VERSION_CODENAME:-}
[ -n "$codename" ] || cannot "no Debian codename in /etc/os-release"
backports=$codename-backports

source "$(dirname "$0")/debian-source.sh"

wanted_source() {
  local uri signed=
  read -r uri signed < <(debian_source "$codename" | head -n 1) || true
  [ -n "${uri:-}" ] || return 1
  printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: main\n' "$uri" "$backports"
  # A key file, not a key written into the source.
  [ "${signed:0:1}" != / ] || printf 'Signed-By: %s\n' "$signed"
}

# Whether the kernel runs i386 code itself: a 64-bit program makes one i386
# system call (int 0x80), which only a kernel with IA32 emulation answers.
kernel_runs_i386() {
  local probe status=1
  probe=$(mktemp -d)
  printf '%s\n' '#include <unistd.h>' \
    'int main(void) { long r; __asm__ volatile ("int $0x80" : "=a"(r) : "a"(20L) : "memory");' \
    '  return r == (long)getpid() ? 0 : 1; }' >"$probe/probe.c"
  if gcc -o "$probe/probe" "$probe/probe.c" 2>/dev/null; then
    "$probe/probe" 2>/dev/null && status=0
  fi
  rm -rf "$probe"
  return $status
}
native=0
kernel_runs_i386 && native=1

update_needed=0
if [ $native = 0 ]; then
  source_text=$(wanted_source) || cannot "no apt source of Debian $codename found to take the mirror from"
fi
if [ $native = 1 ]; then
  :
elif [ ! -f "$SOURCE_FILE" ] || [ "$(cat "$SOURCE_FILE")" != "$source_text" ]; then
  echo "setup: adding the apt source $backports ($SOURCE_FILE)"
  printf '%s\n' "$source_text" >"$SOURCE_FILE"
  update_needed=1
fi
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "setup: adding the i386 architecture"
  dpkg --add-architecture i386
  update_needed=1
fi

packages=(
  wine32:i386 libosmesa6:i386
  libxrender1:i386 libxrandr2:i386 libxi6:i386 libxcursor1:i386 libxinerama1:i386 libxcomposite1:i386
  libxfixes3:i386
)
[ $native = 1 ] || packages+=(binfmt-support)
qemu_version=$(dpkg-query -W -f='${Version}' qemu-user-static 2>/dev/null || true)
qemu_new=0
missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ $native = 0 ] && { ! installed qemu-user-static || ! dpkg --compare-versions "$qemu_version" ge "$QEMU_MIN_VERSION"; }; then
  qemu_new=1
fi
if [ ${#missing[@]} -gt 0 ] || [ $qemu_new = 1 ]; then
  update_needed=1
fi
if [ $update_needed = 1 ]; then
  apt-get update -qq -o DPkg::Lock::Timeout=600 || cannot "apt-get update failed"
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get install -o DPkg::Lock::Timeout=600 -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null || cannot "installing ${missing[*]} failed"
fi
if [ $qemu_new = 1 ]; then
  echo "setup: installing qemu-user-static from $backports"
  DEBIAN_FRONTEND=noninteractive apt-get install -o DPkg::Lock::Timeout=600 -y -qq --no-install-recommends \
    -t "$backports" qemu-user-static >/dev/null || cannot "installing qemu-user-static from $backports failed"
  qemu_version=$(dpkg-query -W -f='${Version}' qemu-user-static)
  dpkg --compare-versions "$qemu_version" ge "$QEMU_MIN_VERSION" ||
    cannot "qemu-user-static $qemu_version is older than $QEMU_MIN_VERSION"
fi

if [ $native = 1 ]; then
  # The kernel runs them: an i386 registration of ours would put qemu between.
  if [ -e "$BINFMT_DIR/qemu-i386" ]; then
    echo "setup: the kernel runs i386 programs itself; removing the qemu-i386 registration"
    if [ -e /var/lib/binfmts/qemu-i386 ]; then
      update-binfmts --remove qemu-i386 /usr/bin/qemu-i386-static >/dev/null 2>&1 || true
    fi
    [ ! -e "$BINFMT_DIR/qemu-i386" ] || echo -1 >"$BINFMT_DIR/qemu-i386"
  fi
  /usr/lib/wine/wine --version </dev/null 2>/dev/null | grep -q '^wine-' ||
    cannot "the kernel runs i386 code, but Wine's 32-bit loader /usr/lib/wine/wine does not start"
  exit 0
fi

# The kernel's table of interpreters: lost at every boot.
if [ ! -e "$BINFMT_DIR/status" ]; then
  mount -t binfmt_misc binfmt_misc "$BINFMT_DIR" 2>/dev/null || cannot "binfmt_misc cannot be mounted"
fi
# A registration from before a qemu upgrade still holds the old binary open.
if [ $qemu_new = 1 ] && [ -e "$BINFMT_DIR/qemu-i386" ]; then
  echo -1 >"$BINFMT_DIR/qemu-i386"
fi
if [ ! -e "$BINFMT_DIR/qemu-i386" ]; then
  echo "setup: registering i386 programs with qemu-i386-static"
  if [ -e /var/lib/binfmts/qemu-i386 ]; then
    update-binfmts --enable qemu-i386 >/dev/null 2>&1 || true
  else
    update-binfmts --install qemu-i386 /usr/bin/qemu-i386-static --magic "$I386_MAGIC" --mask "$I386_MASK" \
      --credentials yes --fix-binary yes >/dev/null 2>&1 || true
  fi
  [ -e "$BINFMT_DIR/qemu-i386" ] || cannot "the kernel did not take the i386 registration"
fi
grep -qx enabled "$BINFMT_DIR/qemu-i386" || cannot "the i386 registration is disabled"
