#!/usr/bin/env bash
# The installer's round trip under Wine, in a fresh prefix: a silent install of
# a copy named setup_1234.exe, the installed Skyloom making a wallpaper in its
# own folder in the language of the locale, then a silent uninstall while
# Skyloom runs, which must stop it and take away everything it installed.
# With ROUNDTRIP_USER set, the prefix belongs to a user of that name, so the
# profile and the program folder inside it carry it (paths are read as wide text).
# Usage: installer_roundtrip.sh SETUP_EXE CTL_EXE SKYLOOM_EXE WEBLAUNCH_EXE DATA_DIR
set -uo pipefail
setup=$(realpath "$1")
ctl=$(realpath "$2")
skyloom=$(realpath "$3")
weblaunch=$(realpath "$4")
data=$(realpath "$5")
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/wine-env.sh"
work=$WINE_ENV_DIR/ship-installer${ROUNDTRIP_USER:+-$(printf '%s' "$ROUNDTRIP_USER" | md5sum | cut -c1-8)}
rm -rf "$work"
mkdir -p "$work"
if [ -n "${ROUNDTRIP_USER:-}" ]; then
  # Wine names the profile folder after the user that makes the prefix, and
  # takes names in command lines as UTF-8.
  export USER=$ROUNDTRIP_USER LOGNAME=$ROUNDTRIP_USER LC_ALL=C.UTF-8
  WINE_TEMPLATE=$work/template
fi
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
win_env() { wine "$ctl" env "$1" 2>/dev/null | tr -d '\r'; }
# reg_text KEY NAME: a text value under HKCU, read as wide text
reg_text() { wine "$ctl" regsz "${1#HKCU\\}" "$2" 2>/dev/null | tr -d '\r'; }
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

# --- silent install of a copy named like a reseller's download
cp "$setup" "$work/setup_1234.exe"
wine "$work/setup_1234.exe" /S </dev/null >/dev/null 2>&1
rc=$?
expect_eq "setup exit code" "$rc" 0

dir_win="$(win_env LOCALAPPDATA)\\Programs\\Skyloom"
dir=$(winepath -u "$dir_win" 2>/dev/null)
menu=$(winepath -u "$(win_env APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\Skyloom" 2>/dev/null)
[ -d "$dir" ] || { fail "nothing installed in $dir_win"; finish; }

# Exactly the programs, the data files and the uninstaller.
wanted=$( (cd "$data" && ls text_*.ini help.htm sky_translations.htm; \
           echo skyloom.exe; echo weblaunch.exe; echo uninstall.exe) | sort)
expect_eq "installed files" "$(ls "$dir" | sort | tr '\n' ' ')" "$(echo "$wanted" | tr '\n' ' ')"
for f in $(cd "$data" && ls text_*.ini help.htm sky_translations.htm); do
  cmp -s "$data/$f" "$dir/$f" || fail "$f differs from data/$f"
done
cmp -s "$skyloom" "$dir/skyloom.exe" || fail "skyloom.exe is not the one built"
cmp -s "$weblaunch" "$dir/weblaunch.exe" || fail "weblaunch.exe is not the one built"

expect_eq "AppDir" "$(reg_text "$SETTINGS" AppDir)" "$dir_win"
expect_eq "InstallerFilename" "$(reg_value "$SETTINGS" InstallerFilename)" "setup_1234.exe"
expect_eq "Run entry" "$(reg_text "$RUN" Skyloom)" "\"$dir_win\\skyloom.exe\" -CHANGEWALLPAPER"
expect_eq "UninstallString" "$(reg_text "$UNINSTALL" UninstallString)" "\"$dir_win\\uninstall.exe\""
expect_eq "DisplayName" "$(reg_value "$UNINSTALL" DisplayName)" "Skyloom"
expect_eq "Start menu" "$(ls "$menu" 2>/dev/null | tr '\n' '|')" \
  "New Wallpaper Now.lnk|Skyloom Help.lnk|Skyloom Home Page.lnk|Skyloom.lnk|Uninstall Skyloom.lnk|"

# --- first start as the logon entry starts it, under a German locale
german=(LC_ALL=de_DE.UTF-8)
if [ -n "${ROUNDTRIP_USER:-}" ]; then
  # Names outside ASCII cross between Linux and Windows only under a real UTF-8
  # locale; Wine's German thread locale alone would not do.
  mkdir -p "$work/locale" && localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8" >/dev/null 2>&1 ||
    fail "cannot make the de_DE.UTF-8 locale (package locales)"
  german=(LOCPATH="$work/locale" LC_ALL=de_DE.UTF-8)
fi
env "${german[@]}" wine "$dir/skyloom.exe" -CHANGEWALLPAPER </dev/null >/dev/null 2>&1 &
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
expect_eq "desktop wallpaper" "$(reg_text 'HKCU\Control Panel\Desktop' Wallpaper)" "$dir_win\\skyloom.bmp"
if [ -n "${ROUNDTRIP_USER:-}" ]; then
  case "$dir_win" in *"$ROUNDTRIP_USER"*) ;; *) fail "the program folder $dir_win lacks the user name" ;; esac
fi

# The exit question is in German: the texts come from the installed text_german.ini.
main=$(wine "$ctl" find SkyloomWindowClass Skyloom 2>/dev/null | tr -d '\r')
[ -n "$main" ] || fail "no main window"
wine "$ctl" post "$main" 0x111 32772 0 >/dev/null 2>&1
env "${german[@]}" wine "$ctl" dismiss Skyloom 6 20000 >"$work/exit.txt" 2>/dev/null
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

# --- uninstall while Skyloom runs; a translation the user added stays
wine "$dir/skyloom.exe" </dev/null >/dev/null 2>&1 &
second=$!
wine "$ctl" wait SkyloomWindowClass Skyloom 30000 >/dev/null 2>&1 || fail "Skyloom did not start again"
printf '[Text]\r\nT_LANGUAGE=Lingvo\r\n' >"$dir/text_esperanto.ini"
wine "$dir/uninstall.exe" /S </dev/null >/dev/null 2>&1
# The uninstaller runs on from a copy of itself in the temporary folder.
wait_for 1200 key_missing "$UNINSTALL" || fail "the uninstaller did not finish"
if wait_for 300 bash -c "! kill -0 $second 2>/dev/null"; then
  wait "$second"
  expect_eq "exit code after the uninstaller closed it" "$?" 0
else
  fail "the uninstaller left Skyloom running"
  kill "$second"
fi
expect_eq "left in the program folder" "$(ls "$dir" 2>/dev/null | tr '\n' ' ')" "text_esperanto.ini "
[ -e "$menu" ] && fail "Start menu folder left: $(ls "$menu")"
reg_missing "$RUN" Skyloom || fail "Run entry left"
key_missing "$SETTINGS" || fail "settings key left"
key_missing 'HKCU\Software\Quillon' || fail "maker key left"

finish
