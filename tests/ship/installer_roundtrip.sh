#!/usr/bin/env bash
# The installer's round trip under Wine, in a fresh prefix: a silent install of
# a copy named setup_1234.exe, the installed Skyloom making a wallpaper in its
# own folder in the language of the locale, then a silent uninstall while
# Skyloom runs, which must stop it and take away everything it installed.
# Usage: installer_roundtrip.sh SETUP_EXE CTL_EXE SKYLOOM_EXE WEBLAUNCH_EXE DATA_DIR
set -uo pipefail
setup=$(realpath "$1")
CTL_EXE=$(realpath "$2")
skyloom=$(realpath "$3")
weblaunch=$(realpath "$4")
data=$(realpath "$5")
source "$(dirname "$0")/../wine/winetest.sh"
KEEP_GOING=1
work=$WINE_ENV_DIR/ship-installer
rm -rf "$work"
mkdir -p "$work"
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

SETTINGS='HKCU\Software\Quillon\Skyloom'
RUN='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
UNINSTALL='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Skyloom'

# --- silent install of a copy named like a reseller's download
cp "$setup" "$work/setup_1234.exe"
"$WINE" "$work/setup_1234.exe" /S </dev/null >/dev/null 2>&1
rc=$?
expect "$rc" 0 "setup exit code"

dir_win="$(win_env LOCALAPPDATA)\\Programs\\Skyloom"
dir=$(unix_path "$dir_win")
menu=$(unix_path "$(win_env APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\Skyloom")
[ -d "$dir" ] || { fail "nothing installed in $dir_win"; finish; }

# Exactly the programs, the data files and the uninstaller.
wanted=$( (cd "$data" && ls text_*.ini help.htm sky_translations.htm; \
           echo skyloom.exe; echo weblaunch.exe; echo uninstall.exe) | sort)
expect "$(ls "$dir" | sort | tr '\n' ' ')" "$(echo "$wanted" | tr '\n' ' ')" "installed files"
for f in $(cd "$data" && ls text_*.ini help.htm sky_translations.htm); do
  cmp -s "$data/$f" "$dir/$f" || fail "$f differs from data/$f"
done
cmp -s "$skyloom" "$dir/skyloom.exe" || fail "skyloom.exe is not the one built"
cmp -s "$weblaunch" "$dir/weblaunch.exe" || fail "weblaunch.exe is not the one built"

expect "$(reg_value "$SETTINGS" AppDir)" "$dir_win" "AppDir"
expect "$(reg_value "$SETTINGS" InstallerFilename)" "setup_1234.exe" "InstallerFilename"
expect "$(reg_value "$RUN" Skyloom)" "\"$dir_win\\skyloom.exe\" -CHANGEWALLPAPER" "Run entry"
expect "$(reg_value "$UNINSTALL" UninstallString)" "\"$dir_win\\uninstall.exe\"" "UninstallString"
expect "$(reg_value "$UNINSTALL" DisplayName)" "Skyloom" "DisplayName"
expect "$(ls "$menu" 2>/dev/null | tr '\n' '|')" \
  "New Wallpaper Now.lnk|Skyloom Help.lnk|Skyloom Home Page.lnk|Skyloom.lnk|Uninstall Skyloom.lnk|" "Start menu"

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
expect "$(reg_value 'HKCU\Control Panel\Desktop' Wallpaper)" "$dir_win\\skyloom.bmp" "desktop wallpaper"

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

# --- uninstall while Skyloom runs; a translation the user added stays
"$WINE" "$dir/skyloom.exe" </dev/null >/dev/null 2>&1 &
second=$!
main=$(ctl wait SkyloomWindowClass Skyloom 60000) || fail "Skyloom did not start again"
second_pid=$(ctl watch "$main") || fail "cannot watch Skyloom"
printf '[Text]\r\nT_LANGUAGE=Lingvo\r\n' >"$dir/text_esperanto.ini"
"$WINE" "$dir/uninstall.exe" /S </dev/null >/dev/null 2>&1
# The uninstaller runs on from a copy of itself in the temporary folder.
wait_until 120 key_missing "$UNINSTALL" || fail "the uninstaller did not finish"
if wait_until 30 process_ended "$second"; then
  expect "$(ctl exitcode "$second_pid" 1000)" 0 "exit code after the uninstaller closed it"
else
  fail "the uninstaller left Skyloom running"
  kill "$second"
fi
expect "$(ls "$dir" 2>/dev/null | tr '\n' ' ')" "text_esperanto.ini " "left in the program folder"
[ -e "$menu" ] && fail "Start menu folder left: $(ls "$menu")"
reg_missing "$RUN" Skyloom || fail "Run entry left"
key_missing "$SETTINGS" || fail "settings key left"
key_missing 'HKCU\Software\Quillon' || fail "maker key left"

finish
