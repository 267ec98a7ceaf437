# Sourced by the integration cases: the real skyloom.exe in a fresh Wine prefix
# (a copy of the template) on its own Xvfb display, with its own wineserver.
# CTest passes SKYLOOM_EXE, CTL_EXE, DATA_DIR and CASE_ROOT in the environment.
set -euo pipefail

case_repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"
# Mesa's software renderer starts a worker per core in every rendering process;
# with the cases running side by side that overloads the machine, and Wine then
# kills a slow-to-end process (exit code 137) instead of letting it return 0.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
KEY='HKCU\Software\Quillon\Skyloom'
CASE_XVFB_PID=
CASE_APP_PID=

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

note() {
  echo "-- $*"
}

# case_start NAME [SCREEN]: fresh prefix and display; the program folder is $APP.
# With CASE_USER set, the prefix is made new for a user of that name (the
# profile folder carries it); CASE_APP_NAME names the program folder.
case_start() {
  CASE_NAME=$1
  local screen=${2:-1024x768x24}
  CASE_DIR=$CASE_ROOT/$CASE_NAME
  [ -d "$CASE_DIR/app" ] && chattr -i "$CASE_DIR/app" 2>/dev/null || true
  rm -rf "$CASE_DIR"
  mkdir -p "$CASE_DIR"
  cd "$CASE_DIR"
  # One template for all cases, made once.
  (
    flock 9
    export SKYLOOM_BUILD=${SKYLOOM_BUILD:-$CASE_ROOT/..}
    source "$case_repo/scripts/wine-env.sh"
    trap - EXIT
    wine_env_template
  ) 9>"$CASE_ROOT/template.lock"
  local template=${WINE_TEMPLATE:-${SKYLOOM_BUILD:-$CASE_ROOT/..}/wine/template}
  if [ -n "${CASE_USER:-}" ]; then
    export USER=$CASE_USER LOGNAME=$CASE_USER
    (
      export WINEPREFIX=$CASE_DIR/prefix WINEARCH=win64
      unset DISPLAY
      wineboot -i >/dev/null 2>&1 </dev/null
      wineserver -w
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$case_repo/tests/wine/log-url.sh" /f >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\WineBrowser' /v Mailers /d "$case_repo/tests/wine/log-url.sh" /f >/dev/null 2>&1
      wineserver -w
    )
  else
    cp -a "$template" "$CASE_DIR/prefix"
  fi
  export WINEPREFIX=$CASE_DIR/prefix
  # What the shell is asked to open, recorded by the template's browser hook.
  export URL_LOG=$CASE_DIR/urls.log
  exec 8>"$CASE_DIR/display"
  Xvfb -displayfd 8 -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
  CASE_XVFB_PID=$!
  exec 8>&-
  local tries=0
  until [ -s "$CASE_DIR/display" ]; do
    tries=$((tries + 1)); [ $tries -gt 100 ] && fail "Xvfb did not start"
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$CASE_DIR/display")"
  trap case_end EXIT
  if [ -n "${CASE_DESKTOP:-}" ]; then
    # A virtual desktop with a taskbar for every process of this prefix, set
    # before anything runs in it: mixing desktops in one session goes wrong.
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d shell /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v shell /d "$CASE_DESKTOP" /f >/dev/null 2>&1
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
  wineserver -p </dev/null >/dev/null 2>&1
  wine wineboot </dev/null >/dev/null 2>&1
  APP=$CASE_DIR/${CASE_APP_NAME:-app}
  mkdir -p "$APP"
  cp "$SKYLOOM_EXE" "$APP/skyloom.exe"
  cp "$DATA_DIR/text_english.ini" "$APP/"
  APP_WIN="Z:${APP//\//\\}"
}

case_end() {
  local status=$?
  [ -d "${APP:-/nonexistent}" ] && chattr -i "$APP" 2>/dev/null || true
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
  fi
  if [ -n "$CASE_XVFB_PID" ]; then kill "$CASE_XVFB_PID" 2>/dev/null || true; fi
  # A prefix is about 700 MB: only the case's files and logs stay behind.
  [ -n "${CASE_DIR:-}" ] && rm -rf "$CASE_DIR/prefix"
  if [ $status -eq 0 ]; then echo "PASS: $CASE_NAME"; fi
  exit $status
}

ctl() {
  wine "$CTL_EXE" "$@" 2>/dev/null | tr -d '\r'
}

# german_utf8_locale: prints a LOCPATH holding de_DE.UTF-8, made once in the
# build folder. Wine takes a German thread locale from LC_ALL=de_DE.UTF-8 even
# without it, but only a real UTF-8 locale lets it map names outside ASCII
# between Linux and Windows.
german_utf8_locale() {
  local dir=${SKYLOOM_BUILD:-$CASE_ROOT/..}/locale
  (
    flock 9
    mkdir -p "$dir"
    [ -d "$dir/de_DE.UTF-8" ] || localedef -i de_DE -f UTF-8 "$dir/de_DE.UTF-8" >/dev/null 2>&1 || true
  ) 9>"$CASE_ROOT/locale.lock"
  [ -d "$dir/de_DE.UTF-8" ] || fail "cannot make the de_DE.UTF-8 locale (package locales)"
  echo "$dir"
}

# The installer's part: the program folder in AppDir.
set_app_dir() {
  wine reg add "$KEY" /v AppDir /d "$APP_WIN" /f >/dev/null 2>&1
}

# start_app ARGS: starts skyloom.exe in the background with the environment
# settings of the array APP_ENV; its exit code goes to $CASE_DIR/rc.N.
APP_RUNS=0
APP_ENV=()
start_app() {
  APP_RUNS=$((APP_RUNS + 1))
  local rc_file=$CASE_DIR/rc.$APP_RUNS
  rm -f "$rc_file"
  (cd "$APP" && set +e && env "${APP_ENV[@]}" wine skyloom.exe "$@" </dev/null >"$CASE_DIR/out.$APP_RUNS" 2>&1
   echo $? >"$rc_file") &
  CASE_APP_PID=$!
  LAST_RC_FILE=$rc_file
}

# wait_exit [TIMEOUT_S]: waits for the last started program; prints its exit code.
wait_exit() {
  local limit=$(( ${1:-20} * 10 )) n=0
  while [ ! -s "$LAST_RC_FILE" ]; do
    n=$((n + 1)); [ $n -gt $limit ] && fail "program did not end"
    sleep 0.1
  done
  cat "$LAST_RC_FILE"
}

main_window() {
  ctl wait SkyloomWindowClass Skyloom "${1:-15000}" || fail "no main window"
}

# The settings key as "NAME TYPE DATA" lines.
settings_key() {
  wine reg query "$KEY" 2>/dev/null | tr -d '\r' |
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

# Answers the exit question with Yes and checks the exit code 0.
exit_app() {
  local hwnd
  hwnd=$(ctl find SkyloomWindowClass Skyloom) || fail "no main window to exit"
  ctl post "$hwnd" 0x111 32772 0
  ctl dismiss Skyloom 6 10000 >/dev/null || fail "no exit question"
  local rc
  rc=$(wait_exit 20)
  [ "$rc" = 0 ] || fail "exit code $rc"
}

file_id() {
  stat -c '%i.%Y.%s' "$1" 2>/dev/null || echo none
}

# wait_file_change PATH OLD_ID [TIMEOUT_S]
wait_file_change() {
  local limit=$(( ${3:-60} * 10 )) n=0
  while [ "$(file_id "$1")" = "$2" ]; do
    n=$((n + 1)); [ $n -gt $limit ] && fail "$1 was not written"
    sleep 0.1
  done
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

artifact_dir() {
  local dir=${ARTIFACT_DIR:-$CASE_ROOT/artifacts}
  mkdir -p "$dir"
  echo "$dir"
}

# watch_changes PATH SECONDS [COUNT]: prints the time in tenths of a second
# since the call of every new version of the file, for SECONDS or until COUNT
# versions were seen.
watch_changes() {
  local path=$1 limit=$(( $2 * 10 )) count=${3:-0} seen=0 start last now elapsed
  start=$(date +%s%N)
  last=$(file_id "$path")
  while :; do
    sleep 0.05
    elapsed=$(( ($(date +%s%N) - start) / 100000000 ))
    [ "$elapsed" -ge "$limit" ] && break
    now=$(file_id "$path")
    if [ "$now" != "$last" ] && [ "$now" != none ]; then
      echo "$elapsed"
      last=$now
      seen=$((seen + 1))
      [ "$seen" = "$count" ] && break
    fi
  done
}
