#!/usr/bin/env bash
# The installer's round trip under Wine, in a fresh prefix: a silent install of
# a copy named setup_1234.exe, the installed Skyloom making a wallpaper in its
# own folder in the language of the locale, a silent upgrade over the running
# Skyloom, which must leave it running, then a silent uninstall while Skyloom
# runs, which must stop it and take away everything it installed; last an
# install without the logon start.
# Usage: installer_roundtrip.sh SETUP_EXE CTL_EXE SKYLOOM_EXE WEBLAUNCH_EXE DATA_DIR RENDER_EXE
# The programs are those the setup program was made from, for any architecture.
set -uo pipefail
setup=$(realpath "$1")
ctl=$(realpath "$2")
skyloom=$(realpath "$3")
weblaunch=$(realpath "$4")
data=$(realpath "$5")
render=$(realpath "$6")
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/wine-env.sh"
work=$WINE_ENV_DIR/ship-installer
rm -rf "$work"
mkdir -p "$work"
wine_env_start "$work/prefix" 1024x768x24 || { echo "no Wine environment"; exit 1; }
export URL_LOG=$work/urls.log

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_eq() {  # expect_eq WHAT GOT WANTED
  [ "$2" = "$3" ] || fail "$1: got '$2', wanted '$3'"
}
finish() {
  wine_env_stop
  [ $failures -eq 0 ] && { echo "installer round trip: all checks passed"; rm -rf "$work"; }
  exit $((failures > 0))
}
reg_value() {  # reg_value KEY NAME: the data of a value, empty when missing
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
reg_missing() { ! wine reg query "$1" /v "$2" >/dev/null 2>&1; }
key_missing() { ! wine reg query "$1" >/dev/null 2>&1; }
win_env() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
skyloom_windows() { wine "$ctl" list 2>/dev/null | tr -d '\r' | awk -F'\t' '$4 == "SkyloomWindowClass"' | wc -l; }
no_skyloom() { [ "$(skyloom_windows)" = 0 ]; }
# waits up to $1 tenths of a second for the command after it to succeed
wait_for() {
  local tenths=$1; shift
  local i
  for ((i = 0; i < tenths; i++)); do "$@" && return 0; sleep 0.1; done
  return 1
}

SETTINGS='HKCU\Software\Quillon\Skyloom'
RUN='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
UNINSTALL='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Skyloom'

# --- the setup program itself: DPI-aware, with version and copyright
grep -q 'dpiAware' "$setup" || fail "the setup program's manifest is not DPI-aware"
python3 - "$setup" <<'PY' || fail "the setup's version information lacks version or copyright"
import sys
data = open(sys.argv[1], 'rb').read()
def field(name):  # a VS_VERSIONINFO string: its key, padding, then its value, in UTF-16
    at = data.find(name.encode('utf-16-le') + b'\0\0')
    assert at >= 0, name
    units = [data[i:i + 2] for i in range(at + 2 * len(name) + 2, at + 400, 2)]
    while units and units[0] == b'\0\0':
        units.pop(0)
    return b''.join(units[:units.index(b'\0\0')]).decode('utf-16-le')
assert 'Quillon' in field('LegalCopyright'), field('LegalCopyright')
assert field('FileVersion').startswith('2.2.0.0'), field('FileVersion')
assert field('ProductName').startswith('Skyloom'), field('ProductName')
PY

# --- silent install of a copy named like a reseller's download
cp "$setup" "$work/setup_1234.exe"
wine "$work/setup_1234.exe" /S </dev/null >/dev/null 2>&1
rc=$?
expect_eq "setup exit code" "$rc" 0

dir_win="$(win_env LOCALAPPDATA)\\Programs\\Skyloom"
dir=$(winepath -u "$dir_win" 2>/dev/null)
programs=$(winepath -u "$(win_env APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs" 2>/dev/null)
[ -d "$dir" ] || { fail "nothing installed in $dir_win"; finish; }

# Exactly the programs, the data files and the uninstaller.
wanted=$( (cd "$data" && ls text_*.ini help.htm sky_translations.htm; \
           echo skyloom.exe; echo weblaunch.exe; echo skyloom_render.exe; echo uninstall.exe) | sort)
expect_eq "installed files" "$(ls "$dir" | sort | tr '\n' ' ')" "$(echo "$wanted" | tr '\n' ' ')"
for f in $(cd "$data" && ls text_*.ini help.htm sky_translations.htm); do
  cmp -s "$data/$f" "$dir/$f" || fail "$f differs from data/$f"
done
cmp -s "$skyloom" "$dir/skyloom.exe" || fail "skyloom.exe is not the one built"
cmp -s "$weblaunch" "$dir/weblaunch.exe" || fail "weblaunch.exe is not the one built"
cmp -s "$render" "$dir/skyloom_render.exe" || fail "skyloom_render.exe is not the one built"
# The installed renderer reproduces a picture from its seed.
(cd "$work" && wine "$dir/skyloom_render.exe" --size 32x24 --seed 5 --quiet --out cli.bmp </dev/null >/dev/null 2>&1) ||
  fail "the installed skyloom_render.exe does not render"

expect_eq "AppDir" "$(reg_value "$SETTINGS" AppDir)" "$dir_win"
expect_eq "InstallerFilename" "$(reg_value "$SETTINGS" InstallerFilename)" "setup_1234.exe"
expect_eq "Run entry" "$(reg_value "$RUN" Skyloom)" "\"$dir_win\\skyloom.exe\" -CHANGEWALLPAPER"
expect_eq "UninstallString" "$(reg_value "$UNINSTALL" UninstallString)" "\"$dir_win\\uninstall.exe\""
expect_eq "DisplayName" "$(reg_value "$UNINSTALL" DisplayName)" "Skyloom"
# EstimatedSize in KiB: at least the installed programs.
size=$(reg_value "$UNINSTALL" EstimatedSize)
installed_kib=$(du -sk --apparent-size "$dir" | cut -f1)
if [ -z "$size" ] || [ $((size)) -lt $((installed_kib / 2)) ] || [ $((size)) -gt $((installed_kib * 2)) ]; then
  fail "EstimatedSize '$size' for $installed_kib KiB installed"
fi
expect_eq "Start menu" "$(ls "$programs" 2>/dev/null | grep -i skyloom | tr '\n' '|')" "Skyloom.lnk|"

# --- first start as the logon entry starts it, under a German locale
LC_ALL=de_DE.UTF-8 wine "$dir/skyloom.exe" -CHANGEWALLPAPER </dev/null >/dev/null 2>&1 &
first=$!
# The welcome box follows the first wallpaper.
welcome=$(wine "$ctl" dismiss "Skyloom - Astronomical Wallpaper Generator" 1 180000 2>/dev/null | tr -d '\r')
[ -n "$welcome" ] || fail "no welcome box after the first wallpaper"
expect_eq "CurrentLanguage" "$(reg_value "$SETTINGS" CurrentLanguage)" "german"
expect_eq "UCA" "$(reg_value "$SETTINGS" UCA)" "0x1"

python3 - "$dir/skyloom.bmp" <<'PY' || fail "no 1024x768 24-bit wallpaper beside the program"
import struct, sys
data = open(sys.argv[1], 'rb').read()
assert data[:2] == b'BM', 'not a BMP'
width, height, planes, bits = struct.unpack_from('<iiHH', data, 18)
assert (width, height, bits) == (1024, 768, 24), (width, height, bits)
assert len(data) == 54 + (1024 * 3) * 768, len(data)
assert max(data[54:]) > 0, 'all black'
PY
expect_eq "desktop wallpaper" "$(reg_value 'HKCU\Control Panel\Desktop' Wallpaper)" "$dir_win\\skyloom.bmp"

# The exit question is in German: the texts come from the installed text_german.ini.
main=$(wine "$ctl" find SkyloomWindowClass Skyloom 2>/dev/null | tr -d '\r')
[ -n "$main" ] || fail "no main window"
wine "$ctl" post "$main" 0x111 32772 0 >/dev/null 2>&1
LC_ALL=de_DE.UTF-8 wine "$ctl" dismiss Skyloom 6 20000 >"$work/exit.txt" 2>/dev/null
python3 - "$work/exit.txt" "$dir/text_german.ini" <<'PY' || fail "the exit question is not the German text"
import sys
shown = open(sys.argv[1], 'rb').read().rstrip(b'\r\n')
wanted = [l.split(b'=', 1)[1] for l in open(sys.argv[2], 'rb').read().splitlines()
          if l.startswith(b'T_CONFIRMEXIT=')][0]
assert shown == b'Skyloom\t' + wanted, shown
PY
if wait_for 300 bash -c "! kill -0 $first 2>/dev/null"; then
  wait "$first"
  expect_eq "exit code after Exit" "$?" 0
else
  fail "Skyloom did not end after Exit"
  kill "$first"
fi

# --- a silent upgrade over the running Skyloom leaves it running, once
wine "$dir/skyloom.exe" -CHANGEWALLPAPER </dev/null >/dev/null 2>&1 &
second=$!
old_main=$(wine "$ctl" wait SkyloomWindowClass Skyloom 30000 2>/dev/null | tr -d '\r')
[ -n "$old_main" ] || fail "Skyloom did not start again"
wine "$work/setup_1234.exe" /S </dev/null >/dev/null 2>&1
expect_eq "upgrade exit code" "$?" 0
if wait_for 300 bash -c "! kill -0 $second 2>/dev/null"; then
  wait "$second"
  expect_eq "exit code of the Skyloom the upgrade closed" "$?" 0
else
  fail "the upgrade did not close the running Skyloom"
fi
new_main=$(wine "$ctl" wait SkyloomWindowClass Skyloom 30000 2>/dev/null | tr -d '\r')
[ -n "$new_main" ] && [ "$new_main" != "$old_main" ] || fail "Skyloom is not running again after the upgrade"
sleep 2
expect_eq "Skyloom instances after the upgrade" "$(skyloom_windows)" 1
expect_eq "UCA after the upgrade's restart" "$(reg_value "$SETTINGS" UCA)" "0x3"
expect_eq "Run entry after the upgrade" "$(reg_value "$RUN" Skyloom)" "\"$dir_win\\skyloom.exe\" -CHANGEWALLPAPER"

# --- uninstall while Skyloom runs; a translation the user added stays
printf '[Text]\r\nT_LANGUAGE=Lingvo\r\n' >"$dir/text_esperanto.ini"
wine "$dir/uninstall.exe" /S </dev/null >/dev/null 2>&1
# The uninstaller runs on from a copy of itself in the temporary folder.
wait_for 1200 key_missing "$UNINSTALL" || fail "the uninstaller did not finish"
wait_for 300 no_skyloom ||
  fail "the uninstaller left Skyloom running"
expect_eq "left in the program folder" "$(ls "$dir" 2>/dev/null | tr '\n' ' ')" "text_esperanto.ini "
expect_eq "Start menu after uninstall" "$(ls "$programs" 2>/dev/null | grep -i skyloom | tr '\n' '|')" ""
reg_missing "$RUN" Skyloom || fail "Run entry left"
key_missing "$SETTINGS" || fail "settings key left"
key_missing 'HKCU\Software\Quillon' || fail "maker key left"

# --- without the logon start: no Run value; the uninstaller still removes one
wine "$work/setup_1234.exe" /S /NOLOGONSTART </dev/null >/dev/null 2>&1
expect_eq "setup /NOLOGONSTART exit code" "$?" 0
[ -f "$dir/skyloom.exe" ] || fail "nothing installed with /NOLOGONSTART"
reg_missing "$RUN" Skyloom || fail "a Run value although the logon start was left out"
expect_eq "Skyloom started by a fresh silent install" "$(skyloom_windows)" 0
wine reg add "$RUN" /v Skyloom /d "\"$dir_win\\skyloom.exe\" -CHANGEWALLPAPER" /f >/dev/null 2>&1 </dev/null
wine "$dir/uninstall.exe" /S </dev/null >/dev/null 2>&1
wait_for 1200 key_missing "$UNINSTALL" || fail "the second uninstaller did not finish"
reg_missing "$RUN" Skyloom || fail "Run entry left after uninstalling an install without it"

finish
