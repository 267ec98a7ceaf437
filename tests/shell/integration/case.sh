# Sourced by the integration cases: the real skyloom.exe in a fresh Wine prefix
# (a copy of the template) on its own Xvfb display, with its own wineserver.
# CTest passes SKYLOOM_EXE, CTL_EXE, DATA_DIR, CASE_ROOT and SKYLOOM_BUILD in
# the environment.
# -E: the trap below fires inside functions too, where set -e ends the case
# just the same.
set -Eeuo pipefail
# Under set -e an unguarded command that fails ends the case; this names it,
# since a case that ends without a word helps nobody reading the test log.
case_command_failed() {
  [ "$BASH_SUBSHELL" = 0 ] || return 0
  echo "FAIL: ${BASH_SOURCE[1]##*/} line $2: $3 (status $1)" >&2
}
trap 'case_command_failed $? "$LINENO" "$BASH_COMMAND"' ERR

source "$(dirname "${BASH_SOURCE[0]}")/../../wine/winetest.sh"
# Mesa's software renderer starts a worker per core in every rendering process;
# with the cases running side by side that overloads the machine, and Wine then
# kills a slow-to-end process (exit code 137) instead of letting it return 0.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

# case_start NAME [SCREEN]: fresh prefix and display; the program folder is $APP.
# SCREEN is as for wine_display_start: "WxHxD", or monitors "WxH@X,Y WxH@X,Y".
# With CASE_DESKTOP=WxH the programs run in a virtual desktop with a taskbar.
# With CASE_USER set, the prefix is made for a user of that name (Wine names the
# profile folder after it); CASE_APP_NAME names the program folder.
case_start() {
  CASE_NAME=$1
  local screen=${2:-1024x768x24}
  CASE_DIR=$CASE_ROOT/$CASE_NAME
  [ -d "$CASE_DIR/${CASE_APP_NAME:-app}" ] && chattr -i "$CASE_DIR/${CASE_APP_NAME:-app}" 2>/dev/null || true
  rm -rf "$CASE_DIR"
  mkdir -p "$CASE_DIR"
  cd "$CASE_DIR"
  # What the shell is asked to open, recorded by the template's browser hook.
  export URL_LOG=$CASE_DIR/urls.log
  if [ -n "${CASE_USER:-}" ]; then
    export USER=$CASE_USER LOGNAME=$CASE_USER
    WINE_TEMPLATE=$CASE_DIR/template
  fi
  WINE_ENV_DESKTOP=${CASE_DESKTOP:-} wine_env_start "$CASE_DIR/prefix" "$screen" ||
    fail "no Wine environment"
  trap case_end EXIT
  # One driver process for the whole case: its answers come in-band, so a
  # command's result never depends on how Wine ends a process.
  ctl_batch_start
  win_constants
  [ -n "${CASE_USER:-}" ] && rm -rf "$CASE_DIR/template"
  APP=$CASE_DIR/${CASE_APP_NAME:-app}
  mkdir -p "$APP"
  cp "$SKYLOOM_EXE" "$APP/skyloom.exe"
  cp "$DATA_DIR/text_english.ini" "$APP/"
  APP_WIN=$(win_path "$APP")
}

# case_cleanup: a case's own last step before the prefix goes (a folder made
# read-only, ...); it runs on every way out. A case defines it instead of
# installing a trap of its own: case_end is the one EXIT trap, and must run
# whole, or the case's programs, server and display outlive it and hold
# CTest's output until its timeout.
case_cleanup() { :; }

case_end() {
  local status=$?
  # Under set -e a failing command here would end the trap early.
  set +e
  case_cleanup
  [ -d "${APP:-/nonexistent}" ] && chattr -i "$APP" 2>/dev/null
  wine_env_stop
  # A prefix is about 700 MB: only the case's files and logs stay behind.
  [ -n "${CASE_DIR:-}" ] && rm -rf "$CASE_DIR/prefix"
  if [ $status -eq 0 ]; then echo "PASS: $CASE_NAME"; fi
  exit $status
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
  reg_set_sz AppDir "$APP_WIN"
}

# start_app ARGS: starts skyloom.exe in the background with the environment
# settings of the array APP_ENV; its exit code goes to $CASE_DIR/rc.N.
APP_RUNS=0
APP_ENV=()
start_app() {
  APP_RUNS=$((APP_RUNS + 1))
  local rc_file=$CASE_DIR/rc.$APP_RUNS
  rm -f "$rc_file"
  set_app_clock
  (cd "$APP" && set +e && env "${APP_CLOCK[@]}" "${APP_ENV[@]}" "$WINE" skyloom.exe "$@" </dev/null >"$CASE_DIR/out.$APP_RUNS" 2>&1
   echo $? >"$rc_file") &
  LAST_RC_FILE=$rc_file
}

# wait_exit [TIMEOUT_S]: waits for the last started program; prints its exit code.
wait_exit() {
  wait_until "${1:-20}" test -s "$LAST_RC_FILE" || fail "program did not end"
  cat "$LAST_RC_FILE"
}

# A start on a machine as loaded as a parallel test run takes its time. Nothing
# goes on without the window, even in a KEEP_GOING case; the message says how
# the program ended, if it did.
main_window() {
  ctl wait SkyloomWindowClass Skyloom "${1:-60000}" && return 0
  local ended="still running"
  [ -s "${LAST_RC_FILE:-}" ] && ended="ended with $(cat "$LAST_RC_FILE")"
  KEEP_GOING=0 fail "no main window: skyloom.exe $ended; its output:" \
    "$(head -c 2000 "$CASE_DIR/out.$APP_RUNS" 2>/dev/null)"
}

# exit_app [QUESTION]: answers the exit question (its caption, a tab and its
# text, when given) with Yes and checks the exit code 0. The code is read as
# Windows reports it: Wine kills the Unix side of a process that is slow to end
# after its last thread, and the shell then sees only the signal.
exit_app() {
  local hwnd pid box code
  hwnd=$(ctl find SkyloomWindowClass Skyloom) || fail "no main window to exit"
  pid=$(ctl watch "$hwnd") || fail "the main window's process cannot be watched"
  ctl post "$hwnd" "$WM_COMMAND" "$ID_EXIT" 0
  box=$(ctl dismiss Skyloom "$IDYES" 10000) || fail "no exit question"
  [ -z "${1:-}" ] || [ "$box" = "$1" ] || fail "the exit question reads: $box"
  code=$(ctl exitcode "$pid" 20000) || fail "program did not end"
  [ "$code" = 0 ] || fail "exit code $code"
  wait_exit 20 >/dev/null
}

file_changed() {
  [ "$(file_id "$1")" != "$2" ]
}

# wait_file_change PATH OLD_ID [TIMEOUT_S]
wait_file_change() {
  wait_until "${3:-60}" file_changed "$1" "$2" || fail "$1 was not written"
}

# alike A B WIDTH: two pictures (PNG or BMP) of one size differ in at most 1
# pixel of 1000, each channel by at most 2, except where the other rasteriser
# put a star on a pixel edge a pixel away or split it between two pixels: the
# value is found within 16 in the other picture's neighbouring pixels, or the
# light of the 3 x 3 pixels around it adds up to the same within 6 a channel.
alike() {
  convert "$1" -depth 8 "rgb:$CASE_DIR/alike_a.rgb" && convert "$2" -depth 8 "rgb:$CASE_DIR/alike_b.rgb" ||
    return 1
  python3 - "$CASE_DIR/alike_a.rgb" "$CASE_DIR/alike_b.rgb" "$3" <<'PY'
import sys
a, b = (open(p, 'rb').read() for p in sys.argv[1:3])
width = int(sys.argv[3])
if len(a) != len(b):
    sys.exit(f"sizes differ: {len(a)} and {len(b)} bytes")
pixels = len(a) // 3
height = pixels // width
def at(data, x, y):
    return data[3 * (y * width + x):3 * (y * width + x) + 3]
def near(p, q, within=2):
    return max(abs(x - y) for x, y in zip(p, q)) <= within
def found_nearby(value, other, x, y):
    return any(near(value, at(other, x + dx, y + dy), 16)
               for dy in (-1, 0, 1) for dx in (-1, 0, 1)
               if 0 <= x + dx < width and 0 <= y + dy < height)
def light_around(data, x, y):
    return [sum(at(data, x + dx, y + dy)[c] for dy in (-1, 0, 1) for dx in (-1, 0, 1)
                if 0 <= x + dx < width and 0 <= y + dy < height) for c in range(3)]
def same_light_around(x, y):
    return near(light_around(a, x, y), light_around(b, x, y), 6)
differing = moved = most = 0
unexplained = []
for i in range(0, len(a), 3):
    p, q = a[i:i + 3], b[i:i + 3]
    if p == q:
        continue
    differing += 1
    if near(p, q):
        most = max(most, *(abs(x - y) for x, y in zip(p, q)))
        continue
    x, y = (i // 3) % width, (i // 3) // width
    if (found_nearby(p, b, x, y) and found_nearby(q, a, x, y)) or same_light_around(x, y):
        moved += 1
    else:
        unexplained.append((x, y, tuple(p), tuple(q)))
said = (f"{differing} of {pixels} pixels differ: {differing - moved - len(unexplained)} by up to "
        f"{most}, {moved} drawn one pixel away")
if differing * 1000 > pixels or unexplained:
    sys.exit(f"{said}; differing otherwise: {unexplained[:5]}")
print(said)
PY
}

# code_look CODE: the look a scene code carries, the two bits after its
# five-bit version (the second symbol's upper two).
code_look() {
  local alphabet=0123456789ABCDEFGHJKMNPQRSTVWXYZ second=${1:1:1}
  local before=${alphabet%%"$second"*}
  echo $((${#before} >> 3))
}

artifact_dir() {
  local dir=${ARTIFACT_DIR:-$CASE_ROOT/artifacts}
  mkdir -p "$dir"
  echo "$dir"
}

# watch_changes PATH SECONDS [COUNT [FROM]]: prints the time in tenths of a
# second since the call of every new version of the file, for SECONDS or until
# COUNT (0: no limit) versions were seen. FROM is the file's id taken before the
# program started: a change the program made before the call counts too.
watch_changes() {
  local path=$1 limit=$(( $2 * 10 )) count=${3:-0} seen=0 start last now elapsed
  start=$(date +%s%N)
  last=${4:-$(file_id "$path")}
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
