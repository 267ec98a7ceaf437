#!/usr/bin/env bash
# The installer's round trip under Wine, in a fresh prefix: a silent install of
# a copy named setup_1234.exe, the installed Skyloom making a wallpaper in its
# own folder in the language of the locale, a silent upgrade over the running
# Skyloom, which must leave it running, then a silent uninstall while Skyloom
# runs, which must stop it and take away everything it installed; last an
# install without the logon start.
# Usage: installer_roundtrip.sh SETUP_EXE CTL_EXE SKYLOOM_EXE WEBLAUNCH_EXE DATA_DIR RENDER_EXE
# With ROUNDTRIP_USER set, the prefix belongs to a user of that name, so the
# profile and the program folder inside it carry it (paths are read as wide text).
# The programs are those the setup program was made from, for any architecture.
set -uo pipefail
setup=$(realpath "$1")
CTL_EXE=$(realpath "$2")
skyloom=$(realpath "$3")
weblaunch=$(realpath "$4")
data=$(realpath "$5")
render=$(realpath "$6")
source "$(dirname "$0")/../wine/winetest.sh"
KEEP_GOING=1
work=$WINE_ENV_DIR/ship-installer${ROUNDTRIP_USER:+-$(printf '%s' "$ROUNDTRIP_USER" | md5sum | cut -c1-8)}
wine_x86_wanted && work+=-x86
rm -rf "$work"
mkdir -p "$work"
if [ -n "${ROUNDTRIP_USER:-}" ]; then
  # Wine names the profile folder after the user that makes the prefix. Names
  # outside ASCII cross between Linux and Windows only under a real UTF-8
  # locale; Wine's German thread locale alone would not do.
  export USER=$ROUNDTRIP_USER LOGNAME=$ROUNDTRIP_USER LC_ALL=C.UTF-8
  WINE_TEMPLATE=$work/template
  mkdir -p "$work/locale" && localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8" >/dev/null 2>&1 ||
    { echo "cannot make the de_DE.UTF-8 locale (package locales)"; exit 1; }
  export LOCPATH=$work/locale
fi
wine_env_start "$work/prefix" 1024x768x24 || { echo "no Wine environment"; exit 1; }
# One driver for the run, in the locale of the German start below: it reads
# the German exit question in that code page.
LC_ALL=de_DE.UTF-8 ctl_batch_start
win_constants
export URL_LOG=$work/urls.log

finish() {
  wine_env_stop
  [ "$FAILURES" -eq 0 ] && rm -rf "$work"
  finish_checks "installer round trip"
}
# process_ended PID
process_ended() {
  ! kill -0 "$1" 2>/dev/null
}
skyloom_windows() { ctl list | awk -F'\t' '$4 == "SkyloomWindowClass"' | wc -l; }
no_skyloom() { [ "$(skyloom_windows)" = 0 ]; }

# Texts the console would spell in its code page, read as wide text instead.
reg_text() { ctl regsz "${1#HKCU\\}" "$2"; }
win_env() { ctl env "$1"; }

SETTINGS='HKCU\Software\Quillon\Skyloom'
RUN='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
UNINSTALL='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Skyloom'

# --- the setup program itself: DPI-aware, with version and copyright
grep -q 'dpiAware' "$setup" || fail "the setup program's manifest is not DPI-aware"
version=$(python3 - "$setup" <<'PY'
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
assert field('FileVersion') == field('ProductVersion') + '.0.0', field('FileVersion')
assert field('ProductName').startswith('Skyloom'), field('ProductName')
print(field('ProductVersion'))
PY
) || fail "the setup's version information lacks version or copyright"

# --- silent install of a copy named like a reseller's download
cp "$setup" "$work/setup_1234.exe"
"$WINE" "$work/setup_1234.exe" /S </dev/null >/dev/null 2>&1
rc=$?
expect "$rc" 0 "setup exit code"

dir_win="$(win_env LOCALAPPDATA)\\Programs\\Skyloom"
dir=$(unix_path "$dir_win")
programs=$(unix_path "$(win_env APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs")
[ -d "$dir" ] || { fail "nothing installed in $dir_win"; finish; }

# Exactly the programs, the data files and the uninstaller.
wanted=$( (cd "$data" && ls text_*.ini help.htm sky_translations.htm help_*.png; \
           echo skyloom.exe; echo weblaunch.exe; echo skyloom_render.exe; echo uninstall.exe) | sort)
expect "$(ls "$dir" | sort | tr '\n' ' ')" "$(echo "$wanted" | tr '\n' ' ')" "installed files"
for f in $(cd "$data" && ls text_*.ini help.htm sky_translations.htm help_*.png); do
  cmp -s "$data/$f" "$dir/$f" || fail "$f differs from data/$f"
done
# The help pages state the version the setup program carries.
for page in help.htm sky_translations.htm; do
  grep -q "Skyloom $version by Quillon" "$dir/$page" || fail "$page does not say Skyloom $version"
done
cmp -s "$skyloom" "$dir/skyloom.exe" || fail "skyloom.exe is not the one built"
cmp -s "$weblaunch" "$dir/weblaunch.exe" || fail "weblaunch.exe is not the one built"
cmp -s "$render" "$dir/skyloom_render.exe" || fail "skyloom_render.exe is not the one built"
# The installed renderer reproduces a picture from its seed.
(cd "$work" && "$WINE" "$dir/skyloom_render.exe" --size 32x24 --seed 5 --quiet --out cli.bmp </dev/null >/dev/null 2>&1) ||
  fail "the installed skyloom_render.exe does not render"

expect "$(reg_text "$SETTINGS" AppDir)" "$dir_win" "AppDir"
expect "$(reg_value "$SETTINGS" InstallerFilename)" "setup_1234.exe" "InstallerFilename"
expect "$(reg_text "$RUN" Skyloom)" "\"$dir_win\\skyloom.exe\" -CHANGEWALLPAPER" "Run entry"
expect "$(reg_text "$UNINSTALL" UninstallString)" "\"$dir_win\\uninstall.exe\"" "UninstallString"
expect "$(reg_value "$UNINSTALL" DisplayName)" "Skyloom" "DisplayName"
# EstimatedSize in KiB: about what is installed.
size=$(reg_value "$UNINSTALL" EstimatedSize)
installed_kib=$(du -sk --apparent-size "$dir" | cut -f1)
if [ -z "$size" ] || [ $((size)) -lt $((installed_kib / 2)) ] || [ $((size)) -gt $((installed_kib * 2)) ]; then
  fail "EstimatedSize '$size' for $installed_kib KiB installed"
fi
expect "$(ls "$programs" 2>/dev/null | grep -i skyloom | tr '\n' '|')" "Skyloom.lnk|" "Start menu"

# --- first start as the logon entry starts it, under a German locale
LC_ALL=de_DE.UTF-8 "$WINE" "$dir/skyloom.exe" -CHANGEWALLPAPER </dev/null >/dev/null 2>&1 &
first=$!
# The welcome box follows the first wallpaper.
welcome=$(ctl dismiss "Skyloom - Astronomical Wallpaper Generator" "$IDOK" 180000)
[ -n "$welcome" ] || fail "no welcome box after the first wallpaper"
expect "$(reg_value "$SETTINGS" CurrentLanguage)" "german" "CurrentLanguage"
expect "$(reg_value "$SETTINGS" UCA)" "0x1" "UCA"

# A 1024x768 24-bit wallpaper beside the program.
check_bmp "$dir/skyloom.bmp" 1024 768
expect "$(reg_text 'HKCU\Control Panel\Desktop' Wallpaper)" "$dir_win\\skyloom.bmp" "desktop wallpaper"
if [ -n "${ROUNDTRIP_USER:-}" ]; then
  case "$dir_win" in *"$ROUNDTRIP_USER"*) ;; *) fail "the program folder $dir_win lacks the user name" ;; esac
fi

# The exit question is in German: the texts come from the installed text_german.ini.
main=$(ctl find SkyloomWindowClass Skyloom)
[ -n "$main" ] || fail "no main window"
# Exit codes as Windows reports them: Wine may kill the Unix side of a process
# that is slow to end after its last thread.
first_pid=$(ctl watch "$main") || fail "cannot watch Skyloom"
ctl post "$main" "$WM_COMMAND" "$ID_EXIT" 0
ctl dismiss Skyloom "$IDYES" 20000 >"$work/exit.txt"
python3 - "$work/exit.txt" "$dir/text_german.ini" <<'PY' || fail "the exit question is not the German text"
import sys
shown = open(sys.argv[1], 'rb').read().rstrip(b'\r\n')
wanted = [l.split(b'=', 1)[1] for l in open(sys.argv[2], 'rb').read().splitlines()
          if l.startswith(b'T_CONFIRMEXIT=')][0]
assert shown == b'Skyloom\t' + wanted, shown
PY
if wait_until 30 process_ended "$first"; then
  expect "$(ctl exitcode "$first_pid" 1000)" 0 "exit code after Exit"
else
  fail "Skyloom did not end after Exit"
  kill "$first"
fi

# --- a silent upgrade over the running Skyloom leaves it running, once
"$WINE" "$dir/skyloom.exe" -CHANGEWALLPAPER </dev/null >/dev/null 2>&1 &
second=$!
old_main=$(ctl wait SkyloomWindowClass Skyloom 60000) || fail "Skyloom did not start again"
second_pid=$(ctl watch "$old_main") || fail "cannot watch Skyloom"
"$WINE" "$work/setup_1234.exe" /S </dev/null >/dev/null 2>&1
expect "$?" 0 "upgrade exit code"
if wait_until 30 process_ended "$second"; then
  expect "$(ctl exitcode "$second_pid" 1000)" 0 "exit code of the Skyloom the upgrade closed"
else
  fail "the upgrade did not close the running Skyloom"
  kill "$second"
fi
new_main=$(ctl wait SkyloomWindowClass Skyloom 60000)
[ -n "$new_main" ] && [ "$new_main" != "$old_main" ] || fail "Skyloom is not running again after the upgrade"
sleep 2
expect "$(skyloom_windows)" 1 "Skyloom instances after the upgrade"
expect "$(reg_value "$SETTINGS" UCA)" "0x3" "UCA after the upgrade's restart"
expect "$(reg_text "$RUN" Skyloom)" "\"$dir_win\\skyloom.exe\" -CHANGEWALLPAPER" "Run entry after the upgrade"

# --- uninstall while Skyloom runs; a translation the user added stays
printf '[Text]\r\nT_LANGUAGE=Lingvo\r\n' >"$dir/text_esperanto.ini"
"$WINE" "$dir/uninstall.exe" /S </dev/null >/dev/null 2>&1
# The uninstaller runs on from a copy of itself in the temporary folder.
wait_until 120 key_missing "$UNINSTALL" || fail "the uninstaller did not finish"
wait_until 30 no_skyloom || fail "the uninstaller left Skyloom running"
expect "$(ls "$dir" 2>/dev/null | tr '\n' ' ')" "text_esperanto.ini " "left in the program folder"
expect "$(ls "$programs" 2>/dev/null | grep -i skyloom | tr '\n' '|')" "" "Start menu after uninstall"
reg_missing "$RUN" Skyloom || fail "Run entry left"
key_missing "$SETTINGS" || fail "settings key left"
key_missing 'HKCU\Software\Quillon' || fail "maker key left"

# --- without the logon start: no Run value; the uninstaller still removes one
"$WINE" "$work/setup_1234.exe" /S /NOLOGONSTART </dev/null >/dev/null 2>&1
expect "$?" 0 "setup /NOLOGONSTART exit code"
[ -f "$dir/skyloom.exe" ] || fail "nothing installed with /NOLOGONSTART"
reg_missing "$RUN" Skyloom || fail "a Run value although the logon start was left out"
expect "$(skyloom_windows)" 0 "Skyloom started by a fresh silent install"
"$WINE" reg add "$RUN" /v Skyloom /d "\"$dir_win\\skyloom.exe\" -CHANGEWALLPAPER" /f >/dev/null 2>&1 </dev/null
"$WINE" "$dir/uninstall.exe" /S </dev/null >/dev/null 2>&1
wait_until 120 key_missing "$UNINSTALL" || fail "the second uninstaller did not finish"
reg_missing "$RUN" Skyloom || fail "Run entry left after uninstalling an install without it"

finish
