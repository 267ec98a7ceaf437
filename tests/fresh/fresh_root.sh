#!/usr/bin/env bash
# From nothing: a fresh Debian 12 root (debootstrap minbase from this machine's
# own apt source), the repository cloned into it, and there, as a new user
# would: the main job (make-wallpaper.sh), a configure that fails and the run
# after it, then the Linux path (setup.sh linux, build.sh linux, the .deb
# installed by its name). A step that the project's scripts do not install
# fails here.
#   fresh_root.sh SOURCE_DIR CACHE_DIR NATIVE_RENDER
# CACHE_DIR keeps the made root as a tar and apt's downloads between runs.
set -uo pipefail
source_dir=$1 cache=$2 native_render=$3
codename=bookworm

failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
check() {  # check DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}
stop() { echo "FAIL: $*" >&2; exit 1; }

[ "$(id -u)" = 0 ] || { echo "skipped: a Debian root needs root (chroot, mounts)"; exit 77; }
# In a mount namespace of its own where the machine allows one: its mounts end
# with it, even when it is killed (a CTest time-out) before its own clean-up.
if [ -z "${FRESH_ROOT_NAMESPACE:-}" ] && unshare --mount --propagation private true 2>/dev/null; then
  FRESH_ROOT_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$@"
fi
command -v debootstrap >/dev/null || stop "debootstrap is missing (scripts/setup.sh installs it)"

source "$source_dir/scripts/debian-source.sh"
read -r mirror keyring < <(debian_source "$codename" | head -n 1) || true
[ -n "${mirror:-}" ] || stop "no apt source of Debian $codename on this machine to take the mirror from"

mkdir -p "$cache/apt-archives/partial" "$cache/apt-lists/partial"
# unmount_below DIR: whatever is still mounted inside DIR, deepest first.
unmount_below() {
  local point
  awk -v dir="$1/" 'index($2, dir) == 1 { print $2 }' /proc/self/mounts | sort -r | while read -r point; do
    umount "$point" 2>/dev/null || umount -l "$point" 2>/dev/null || true
  done
}
# What a killed run left: never deleted across a file system it had mounted.
for old in "$cache"/root.*; do
  [ -d "$old" ] || continue
  unmount_below "$old"
  rm -rf --one-file-system "$old"
done
work=$(mktemp -d "$cache/root.XXXXXX")
root=$work/root
mounts=()
cleanup() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" 2>/dev/null || true
  done
  unmount_below "$work"
  # Never through a mount: what is still mounted is left, and said.
  rm -rf --one-file-system "$work"
  [ ! -e "$work" ] || echo "left $work: something in it is still mounted" >&2
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# The minbase root, made once per build folder and kept as a tar.
base=$cache/debian12-minbase.tar
if [ ! -f "$base" ]; then
  started=$SECONDS
  options=(--variant=minbase)
  [ -n "${keyring:-}" ] && [ -f "$keyring" ] && options+=(--keyring="$keyring")
  debootstrap "${options[@]}" "$codename" "$work/made" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 20 "$work/debootstrap.log" >&2; stop "debootstrap failed"; }
  tar -C "$work/made" -cf "$base.tmp" . && mv "$base.tmp" "$base"
  rm -rf "$work/made"
  echo "made the minbase root in $((SECONDS - started)) s"
fi
mkdir "$root"
tar -C "$root" -xf "$base" || stop "the cached root $base does not unpack"
echo "the minbase root: $(du -sm --exclude=./proc "$root" | cut -f1) MB, $(chroot "$root" dpkg-query -W | wc -l) packages"

bind() {  # bind FROM TO: mounted until the test ends, whatever way it ends
  mkdir -p "$2"
  mount --bind "$1" "$2" || stop "cannot mount $1 on $2"
  mounts+=("$2")
}
mount -t proc proc "$root/proc" || stop "cannot mount /proc in the root"
mounts+=("$root/proc")
bind /dev "$root/dev"
# The machine's devices, read-only: nothing in the root, nor a careless
# deletion of the build folder, can remove or replace them.
mount -o remount,bind,ro "$root/dev" || stop "cannot make $root/dev read-only"
bind /dev/pts "$root/dev/pts"
mount -t tmpfs -o size=64m tmpfs "$root/dev/shm" || stop "cannot mount $root/dev/shm"
mounts+=("$root/dev/shm")
bind "$cache/apt-archives" "$root/var/cache/apt/archives"
bind "$cache/apt-lists" "$root/var/lib/apt/lists"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

# The repository as a clone, with what the work tree changes in tracked files.
git clone -q --no-hardlinks "$source_dir" "$root/root/skyloom" || stop "git clone failed"
(cd "$source_dir" && git diff --name-only HEAD -- | while read -r f; do
  if [ -f "$f" ]; then cp "$f" "$root/root/skyloom/$f"; else rm -f "$root/root/skyloom/$f"; fi
done)

# in_root COMMAND: as root in the fresh root, with a user's plain environment.
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd /root/skyloom && $1"
}
installed_mb() {
  in_root "dpkg-query -W -f='\${Installed-Size}\n' | awk '{ s += \$1 } END { printf \"%d\", s / 1024 }'"
}
base_mb=$(installed_mb)
base_count=$(in_root "dpkg-query -W | wc -l")

# The main job, exactly as the README says.
started=$SECONDS
in_root "bash scripts/make-wallpaper.sh --seed 42 --hour 13" >"$work/main.out" 2>"$work/main.err"
rc=$?
main_time=$((SECONDS - started))
check "the main job ends with 0 ($(tail -n 3 "$work/main.err" | tr '\n' ' '))" test $rc = 0
check "it prints the wallpaper's path" test "$(cat "$work/main.out")" = /root/skyloom/build/wallpaper.bmp
bmp=$root/root/skyloom/build/wallpaper.bmp
"$native_render" --width 1920 --height 1080 --seed 42 --hour 13 --out "$work/here.bmp" --quiet >/dev/null 2>&1 ||
  fail "the renderer of this machine did not draw the comparison"
# Same Mesa, same seed: the same picture, within the rasterisers' last bits.
check "the wallpaper is a 1920x1080 24-bit BMP and the picture of seed 42" python3 - "$bmp" "$work/here.bmp" <<'PY'
import struct, sys
a, b = (open(p, 'rb').read() for p in sys.argv[1:3])
w, h, bits = struct.unpack_from('<iiH', a, 18)[0], struct.unpack_from('<i', a, 22)[0], struct.unpack_from('<H', a, 28)[0]
if a[:2] != b'BM' or (w, h, bits) != (1920, 1080, 24) or len(a) != len(b):
    sys.exit('not the expected BMP: %r %s bytes against %s' % ((w, h, bits), len(a), len(b)))
off = struct.unpack_from('<I', a, 10)[0]
diff = [abs(x - y) for x, y in zip(a[off:], b[off:]) if x != y]
if len(diff) > (len(a) - off) // 1000 or (diff and max(diff) > 2):
    sys.exit('%d bytes differ, up to %d' % (len(diff), max(diff)))
PY
check "and the PNG beside it" test -s "$root/root/skyloom/build/wallpaper.png"
# Kept for a look: the wallpaper a new user's first run made.
if [ -n "${ARTIFACT_DIR:-}" ] && mkdir -p "$ARTIFACT_DIR"; then
  cp "$root/root/skyloom/build/wallpaper.png" "$ARTIFACT_DIR/first-wallpaper.png" 2>/dev/null || true
fi
main_mb=$(installed_mb)
main_count=$(in_root "dpkg-query -W | wc -l")
echo "the main job took $main_time s: $((main_count - base_count)) packages, $((main_mb - base_mb)) MB installed"
windows=$(in_root "dpkg-query -W -f='\${Package}\n' | grep -E '^(wine|mingw|g\+\+-mingw|nsis|hunspell|imagemagick|libglib2.0-dev|libxrandr-dev|xvfb)' | tr '\n' ' '")
check "it installed nothing of Windows, the tests or the Linux program (${windows:-none})" test -z "$windows"

# A second run installs nothing and draws again.
rc=0
in_root "bash scripts/make-wallpaper.sh" >"$work/again.out" 2>"$work/again.err" || rc=$?
check "a second run works and installs nothing" \
  test $rc = 0 -a -s "$bmp" -a -z "$(grep 'setup: installing' "$work/again.err")"

# A configure that fails names the missing package and leaves nothing that
# breaks the next run, which reinstalls it and draws.
rc=0
in_root "apt-get -qq remove -y libpng-dev >/dev/null 2>&1 && rm -rf build/renderer && bash scripts/build.sh renderer" \
  >/dev/null 2>"$work/broken.err" || rc=$?
check "a failed configure says so" test $rc != 0
check "and names the missing package ($(grep -m 1 needs "$work/broken.err"))" grep -q 'libpng-dev' "$work/broken.err"
check "and leaves no cache behind" test ! -e "$root/root/skyloom/build/renderer/CMakeCache.txt"
rc=0
in_root "bash scripts/make-wallpaper.sh" >"$work/after.out" 2>"$work/after.err" || rc=$?
check "the next run recovers by itself ($(tail -n 1 "$work/after.err"))" \
  test $rc = 0 -a "$(cat "$work/after.out")" = /root/skyloom/build/wallpaper.bmp

# The Linux path of the README's quick start.
started=$SECONDS
in_root "bash scripts/setup.sh linux" >"$work/linux-setup.log" 2>&1 || fail "setup.sh linux failed: $(tail -n 3 "$work/linux-setup.log")"
in_root "bash scripts/build.sh linux" >"$work/linux-build.out" 2>"$work/linux-build.err" ||
  fail "build.sh linux failed: $(tail -n 5 "$work/linux-build.err")"
linux_mb=$(installed_mb)
deb=$(tail -n 1 "$work/linux-build.out")
check "build.sh linux prints its .deb ($deb)" test -f "$root$deb"
windows=$(in_root "dpkg-query -W -f='\${Package}\n' | grep -E '^(wine|mingw|g\+\+-mingw|nsis|hunspell|imagemagick|xvfb|libgtest|googletest)' | tr '\n' ' '")
check "setup.sh linux installs nothing of Windows or the tests (${windows:-none})" test -z "$windows"
readme_deb=$(grep -o 'apt-get install \./build/linux/skyloom_[^ ]*\.deb' "$source_dir/README.md" | head -n 1 | cut -d' ' -f3)
check "the README installs the .deb by its real name ($readme_deb)" test "/root/skyloom/${readme_deb#./}" = "$deb"
# What apt would bring with it, Recommends included, as a user's install does.
in_root "apt-get install --simulate ./${deb#/root/skyloom/}" >"$work/simulate" 2>&1
pulled=$(grep -c '^Inst ' "$work/simulate")
terminals=$(in_root "apt-cache showpkg x-terminal-emulator" | sed -n '/^Reverse Provides:/,$p' | sed 1d | cut -d' ' -f1 | sort -u)
pulled_terminals=$(for t in $terminals; do grep "^Inst $t " "$work/simulate"; done)
echo "installing the .deb brings $pulled packages: $(sed -n 's/^Inst \([^ ]*\) .*/\1/p' "$work/simulate" | tr '\n' ' ')"
check "installing the .deb pulls in no terminal emulator" test -z "$pulled_terminals"
in_root "DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./${deb#/root/skyloom/}" >"$work/install.log" 2>&1 ||
  fail "apt-get install of the .deb failed: $(tail -n 3 "$work/install.log")"
version=$(sed -n 's/^project(Skyloom VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
check "the installed program runs" test "$(in_root "skyloom --version")" = "skyloom $version"
rc=0
in_root "skyloom change" >/dev/null 2>"$work/nodesk.err" || rc=$?
check "without a desktop it says why in one line and ends with 1 ($(cat "$work/nodesk.err"))" \
  test $rc = 1 -a "$(wc -l <"$work/nodesk.err")" = 1
echo "the Linux path took $((SECONDS - started)) s: $((linux_mb - main_mb)) MB more installed to build it," \
  "$(($(installed_mb) - linux_mb)) MB for the package and what it pulled"
echo "installed in all: $(($(installed_mb) - base_mb)) MB above the minbase root"

[ $failed = 0 ] && echo PASS
exit $failed
