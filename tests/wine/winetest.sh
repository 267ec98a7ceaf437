# Sourced by the test scripts that run Windows programs under Wine: reporting,
# waiting, the window driver ctl.exe with the Windows constants by name, the
# registry, paths and BMP files. Sources scripts/wine-env.sh (the loader, the
# prefix, the display and the server).
# shellcheck shell=bash

winetest_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$winetest_root/scripts/wine-env.sh"
set -o pipefail

# The product's settings key.
KEY='HKCU\Software\Quillon\Skyloom'

# The product's version, major and minor, from the one place it is set.
PRODUCT_VERSION=$(sed -n 's/^project(Skyloom VERSION \([0-9]*\.[0-9]*\).*/\1/p' "$winetest_root/CMakeLists.txt")
[ -n "$PRODUCT_VERSION" ] || { echo "FAIL: no version in $winetest_root/CMakeLists.txt" >&2; exit 1; }

# --- Reporting ---------------------------------------------------------------

# fail MESSAGE: ends the script with 1. A script that sets KEEP_GOING=1 goes on
# instead and ends with finish_checks, which reports the count.
FAILURES=0
fail() {
  echo "FAIL: $*" >&2
  if [ "${KEEP_GOING:-0}" = 1 ]; then
    FAILURES=$((FAILURES + 1))
    return 0
  fi
  exit 1
}

note() {
  echo "-- $*"
}

# expect GOT WANTED WHAT
expect() {
  if [ "$1" == "$2" ]; then
    echo "ok: $3"
  else
    fail "$3: got '$1', expected '$2'"
  fi
}

# finish_checks NAME: the last line of a KEEP_GOING script, and its exit code.
finish_checks() {
  if [ "$FAILURES" -eq 0 ]; then
    echo "$1: all checks passed"
    exit 0
  fi
  echo "$1: $FAILURES checks failed"
  exit 1
}

# --- Waiting -----------------------------------------------------------------

# wait_until SECONDS COMMAND [ARGS]: polls the command until it succeeds; 1 when
# the deadline passes first. Waits are deadlines, never assumed speeds.
# Every deadline is longer by WINE_WAIT_FACTOR (scripts/wine-x86.sh: the
# 32-bit programs run under emulation).
wait_until() {
  local deadline=$((${EPOCHREALTIME/./} + $1 * WINE_WAIT_FACTOR * 1000000))
  shift
  until "$@"; do
    [ "${EPOCHREALTIME/./}" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# close_menu MENU: Esc to an open popup menu, then waits until it is gone. On a
# loaded machine a late activation can close a menu by itself before the Esc
# arrives; a menu that is gone already counts as closed.
close_menu() {
  if ! ctl key "$1" "$VK_ESCAPE"; then
    ctl gone "$1" 0 && return 0
  fi
  ctl gone "$1" 5000
}

# --- The window driver -------------------------------------------------------

# ctl COMMAND [ARGS]: one command of ctl.exe ($CTL_EXE), its output without
# carriage returns, its exit code. After ctl_batch_start one ctl process
# answers every command in-band: no Wine start per command, and no answer
# depends on how Wine ends a process (its server may kill the Unix side of a
# process slow to end after its last thread, status 137).
ctl() {
  # The deadlines in milliseconds of wait, waitmenu, gone and dismiss.
  local at=
  case $1 in
    wait | dismiss) at=4 ;;
    gone) at=3 ;;
    waitmenu) at=2 ;;
  esac
  if [ -n "$at" ] && [ "$WINE_WAIT_FACTOR" != 1 ] && [[ ${!at:-} =~ ^[0-9]+$ ]]; then
    set -- "${@:1:at-1}" $((${!at} * WINE_WAIT_FACTOR)) "${@:at+1}"
  fi
  if [ -n "${CTL_BATCH_IN:-}" ]; then
    local IFS=$'\t' line status= wait_for=()
    # A driver that has ended would kill the script with SIGPIPE, silently.
    # Its status then still waits in the pipe, unless a process it started
    # holds the pipe open: a bounded read.
    if ! (trap '' PIPE; printf '%s\n' "$*" >&"$CTL_BATCH_IN") 2>/dev/null; then
      wait_for=(-t 10)
    fi
    while IFS= read -r "${wait_for[@]}" line <&"$CTL_BATCH_OUT"; do
      line=${line%$'\r'}
      case $line in
        "<<rc "*)
          status=${line#<<rc }
          status=${status%>>}
          break
          ;;
        "<<ended "*)
          # The driver's own end, told in-band by its coprocess.
          status=${line#<<ended }
          echo "FAIL: the window driver (ctl.exe batch) ended (${status%>>}) during: $*;" \
            "its last words: $(tail -n 3 "$CTL_BATCH_LOG" 2>/dev/null | tr '\n' ' ')" >&2
          return 1
          ;;
      esac
      printf '%s\n' "$line"
    done
    if [ -z "$status" ] && [ ${#wait_for[@]} != 0 ]; then
      echo "FAIL: the window driver (ctl.exe batch) has ended; cannot send: $*" >&2
      return 1
    fi
    if [ -z "$status" ]; then
      # Its shell tells every end of the driver and its own; only SIGKILL to
      # that shell leaves no word.
      echo "FAIL: the window driver (ctl.exe batch) ended without its status during: $*;" \
        "its last words: $(tail -n 3 "$CTL_BATCH_LOG" 2>/dev/null | tr '\n' ' ')" >&2
      return 1
    fi
    return "$status"
  fi
  "$WINE" "$CTL_EXE" "$@" 2>/dev/null | tr -d '\r'
}

ctl_batch_start() {
  # Its exit status follows its last answer, and a case keeps its standard
  # error with Wine's own errors (the loader's, the desktop's it starts), so a
  # driver that ends says how. The coprocess inherits set -e, which would end
  # it at a failing driver before it tells the status.
  CTL_BATCH_LOG=/dev/null
  [ -n "${CASE_DIR:-}" ] && CTL_BATCH_LOG=$CASE_DIR/ctl-batch.log
  # A signal that ends the coprocess's own shell is told as well.
  coproc CTL_PROCESS {
    set +e
    trap 'echo "<<ended its shell by a signal>>"' EXIT
    WINEDEBUG=-all,err+all "$WINE" "$CTL_EXE" batch 2>"$CTL_BATCH_LOG"
    status=$?
    trap - EXIT
    echo "<<ended exit $status>>"
  }
  exec {CTL_BATCH_IN}>&"${CTL_PROCESS[1]}" {CTL_BATCH_OUT}<&"${CTL_PROCESS[0]}"
}

# Defines the Windows messages, control ids, commands and answers the tests
# use (WM_COMMAND, ID_EXIT, IDC_LANGUAGE_BOX, IDYES, ...) as shell variables,
# as ctl.exe was compiled with them from the Windows and resource headers.
win_constants() {
  local names
  names=$(ctl names) && [ -n "$names" ] || fail "ctl.exe did not list its names"
  eval "$names"
}

# --- The program's clock -----------------------------------------------------

FAKETIME_LIB=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1

# The clock skyloom.exe runs with: the wall clock moved on so that a test
# starts at twenty past a local hour. The schedule's next change is then 40
# minutes away and never adds a picture the test did not ask for, whenever the
# tests run. The shift is fixed once, so the clock goes on across restarts.
# set_app_clock fills APP_CLOCK with the environment settings for it. A test
# with a clock of its own (LD_PRELOAD in APP_ENV) keeps it. The 32-bit programs
# keep the real one: under the emulation even the library's i386 build hangs
# Wine's start, and their group reruns a failed case.
read -r CLOCK_MINUTE CLOCK_SECOND < <(date '+%M %S')
CLOCK_SHIFT=$(( (3600 + 20 * 60 - 10#$CLOCK_MINUTE * 60 - 10#$CLOCK_SECOND) % 3600 ))
set_app_clock() {
  APP_CLOCK=()
  [ -z "${SKYLOOM_WINE_X86:-}" ] || return 0
  [[ " ${APP_ENV[*]-} " != *" LD_PRELOAD="* ]] || return 0
  [ -r "$FAKETIME_LIB" ] || fail "no $FAKETIME_LIB (package faketime)"
  APP_CLOCK=("LD_PRELOAD=$FAKETIME_LIB" "FAKETIME=+$CLOCK_SHIFT" FAKETIME_DONT_FAKE_MONOTONIC=1)
}

# --- Paths -------------------------------------------------------------------

# win_path UNIX_PATH: the path as Windows programs see it on drive Z:.
win_path() {
  printf 'Z:%s' "${1//\//\\}"
}

# unix_path WINDOWS_PATH
unix_path() {
  "$WINE" winepath -u "$1" 2>/dev/null </dev/null | tr -d '\r'
}

# win_env NAME: a variable of the Windows environment (LOCALAPPDATA, ...).
win_env() {
  "$WINE" cmd /c echo "%$1%" 2>/dev/null </dev/null | tr -d '\r'
}

# --- Registry ----------------------------------------------------------------

# wine_reg ARGS: Wine's reg tool, quiet; its exit code. On a loaded machine
# reg now and then fails where it succeeds a moment later, so a failed change
# is made twice more (each can be made again), and what reg said goes to the
# case's output. A query is asked once: its 1 means "not found".
wine_reg() {
  local try status=0 said tries=3
  [ "$1" != query ] || tries=1
  for try in $(seq $tries); do
    said=$("$WINE" reg "$@" </dev/null 2>&1) && return 0
    status=$?
    [ $tries = 1 ] || echo "reg $1 (try $try) ended with status $status: ${said//$'\r'/}" >&2
    [ $try = $tries ] || sleep 0.5
  done
  return $status
}

# reg_set_dword NAME NUMBER and reg_set_sz NAME TEXT: values of the settings key.
reg_set_dword() {
  wine_reg add "$KEY" /v "$1" /t REG_DWORD /d "$2" /f
}

reg_set_sz() {
  wine_reg add "$KEY" /v "$1" /t REG_SZ /d "$2" /f
}

# reg_value KEY NAME: the data of a value as "reg query" shows it, empty when missing.
reg_value() {
  "$WINE" reg query "$1" /v "$2" 2>/dev/null </dev/null | tr -d '\r' |
    awk -v head="    $2    " 'index($0, head) == 1 { data = substr($0, length(head) + 1)
      if (sub(/^REG_[A-Z_]+ */, "", data)) print data }'
}

# reg_missing KEY NAME and key_missing KEY: reg says 1 for what it cannot find.
# Any other failure says nothing of the key: Wine's server may end a reg slow to
# exit with status 137, and that once passed an uninstall that had not run yet.
reg_not_found() {
  local status=0
  wine_reg query "$@" || status=$?
  [ "$status" -eq 1 ]
}

reg_missing() { reg_not_found "$1" /v "$2"; }
key_missing() { reg_not_found "$1"; }

# reg_import FILE: a REGEDIT4 file from the Unix side; reg's complaint on stderr.
reg_import() {
  local said
  said=$("$WINE" reg import "$(win_path "$1")" </dev/null 2>&1) || { echo "$said" >&2; return 1; }
}

# reg_export KEY FILE: the key as "reg export" writes it, in UTF-8 without CRs;
# 1 when the key cannot be exported, with reg's complaint on stderr.
reg_export() {
  local exported=$2.utf16
  rm -f "$exported" "$2"
  local said
  said=$("$WINE" reg export "$1" "$(win_path "$exported")" /y </dev/null 2>&1) || { echo "$said" >&2; return 1; }
  iconv -f UTF-16 -t UTF-8 "$exported" | tr -d '\r' >"$2"
}

# The settings key as "NAME TYPE DATA" lines.
settings_key() {
  "$WINE" reg query "$KEY" 2>/dev/null </dev/null | tr -d '\r' |
    awk '/^    [^ ]/ { n = $1; t = $2; $1 = ""; $2 = ""; sub(/^ +/, ""); print ($0 == "" ? n " " t : n " " t " " $0) }'
}

# value NAME: "TYPE DATA" of a value of the settings key, or nothing.
value() {
  settings_key | awk -v n="$1" '$1 == n { sub(/^[^ ]+ /, ""); print }'
}

expect_value() {
  local got
  got=$(value "$1")
  [ "$got" = "$2" ] || fail "$1 is '$got', expected '$2'"
}

# expect_values: lines "NAME TYPE [DATA]" on stdin, checked against one reading of the key.
expect_values() {
  local key_text line name got
  key_text=$(settings_key)
  while read -r line; do
    name=${line%% *}
    got=$(awk -v n="$name" '$1 == n' <<<"$key_text")
    [ "$got" = "$line" ] || fail "expected '$line', found '$got'"
  done
}

# --- Files -------------------------------------------------------------------

file_id() {
  stat -c '%i.%Y.%s' "$1" 2>/dev/null || echo none
}

# check_bmp PATH WIDTH HEIGHT [black-ok]: the 24-bit bottom-up layout, exactly;
# a picture with no star at all only where the settings ask for none.
check_bmp() {
  python3 - "$@" <<'PY' || fail "bad BMP $1"
import struct, sys
path, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
black_ok = len(sys.argv) > 4
data = open(path, 'rb').read()
stride = (3 * w + 3) // 4 * 4
want = 54 + h * stride
assert len(data) == want, f"size {len(data)} != {want}"
sig, size, r1, r2, off = struct.unpack_from('<2sIHHI', data, 0)
assert sig == b'BM' and size == want and r1 == 0 and r2 == 0 and off == 54, (sig, size, off)
hs, bw, bh, planes, bpp, comp = struct.unpack_from('<IiiHHI', data, 14)
assert (hs, bw, bh, planes, bpp, comp) == (40, w, h, 1, 24, 0), (hs, bw, bh, planes, bpp, comp)
assert black_ok or any(data[54:]), "picture is all black"
print(f"bmp {w}x{h} stride {stride} size {len(data)}")
PY
}
