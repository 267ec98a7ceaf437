#!/usr/bin/env bash
# A failed assertion in a Windows GUI program under Wine: exit code 1, exit
# handlers and global destructors run, no window waits for the user, and the
# report names the condition, file and line on stderr and on the debugger
# channel, with the exclamation beep.
# Usage: check_assert_gui.sh ASSERT_PROBE_EXE ASSERT_PROBE_SOURCE WORK_DIR
# Needs the environment of scripts/wine-env.sh (WINEPREFIX, a running server).
set -euo pipefail
probe=$1
source_file=$2
work=$3
mkdir -p "$work"
source "$(dirname "$0")/../wine/winetest.sh"

condition='probe_frames > 0'
line=$(grep -n "QL_ASSERT($condition);" "$source_file" | cut -d: -f1)
[ "$(echo "$line" | wc -l)" = 1 ] && [ -n "$line" ] || fail "expected one QL_ASSERT($condition) in $source_file"
report="$source_file ($line) Assert: $condition"

marker=$work/marker.txt
rm -f "$marker"
# Relay tracing of MessageBeep alone shows the beep without flooding the log.
wine_reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /d 'user32.MessageBeep' /f
rc=0
# A message box would wait forever under Xvfb: the time limit turns it into a failure.
WINEDEBUG=warn+debugstr,+relay timeout 60 "$WINE" "$probe" "$(win_path "$marker")" </dev/null >"$work/stdout.txt" \
  2>"$work/stderr.txt" || rc=$?
wine_reg delete 'HKCU\Software\Wine\Debug' /v RelayInclude /f || true

# The runtime writes stderr in text mode: CR LF.
tr -d '\r' <"$work/stderr.txt" >"$work/stderr.log"
[ "$rc" != 124 ] || fail "the probe did not end within 60 s (a window waiting?)"
[ "$rc" = 1 ] || fail "exit code $rc, expected 1"
echo "ok: exit code 1"

[ -f "$marker" ] || fail "no marker file: neither exit handlers nor global destructors ran"
expected_marker=$'exit handler ran\nglobal destructor ran'
# Text mode on Windows ends lines with CR LF.
[ "$(tr -d '\r' <"$marker")" = "$expected_marker" ] || fail "marker holds: $(cat "$marker")"
echo "ok: the exit handler, then the global destructor ran"

grep -qxF "$report" "$work/stderr.log" || fail "stderr lacks the line '$report'"
echo "ok: stderr: $report"
grep -qF "OutputDebugStringA \"$report\\n\"" "$work/stderr.log" \
  || fail "the debugger channel did not get '$report'"
echo "ok: the report went to OutputDebugString"
grep -q 'Call user32\.MessageBeep(00000030)' "$work/stderr.log" || fail "no MessageBeep(MB_ICONEXCLAMATION)"
echo "ok: the exclamation beep sounded"
