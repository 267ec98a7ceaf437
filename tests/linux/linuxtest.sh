# shellcheck shell=bash
# Shared by the Linux program's cases: a private home for each case, private
# servers (X, D-Bus session, sway), and their end. Each case stops only what it
# started, by process id.
set -euo pipefail

LT_PIDS=()
LT_FAILED=0

lt_fail() {
  echo "FAIL: $*" >&2
  LT_FAILED=1
}

lt_check() {  # lt_check DESCRIPTION COMMAND...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else lt_fail "$what"; fi
}

lt_done() {
  [ "$LT_FAILED" = 0 ] && echo "PASS" && exit 0
  exit 1
}

lt_cleanup() {
  local pid running
  # A recorded process that has ended (or was stopped earlier in the case)
  # may have left its number to an unrelated process by now: pid numbers come
  # round again within a minute on a busy machine. Only a job of ours that
  # still runs, or a process of this case's runtime folder, is ended.
  running=" $(jobs -pr | tr '\n' ' ') "
  for pid in "${LT_PIDS[@]}"; do
    if [[ $running == *" $pid "* ]] || lt_of_this_case "$pid"; then
      kill "$pid" 2>/dev/null || true
    fi
  done
  # A server stopped in the middle of its start may not heed the signal: a
  # job of ours still there after 10 s is killed, so the case never waits on
  # it for ever.
  local tries=100
  lt_recorded_jobs
  while [ ${#LT_RUNNING[@]} -gt 0 ] && [ $tries -gt 0 ]; do
    sleep 0.1
    tries=$((tries - 1))
    lt_recorded_jobs
  done
  for pid in "${LT_RUNNING[@]}"; do
    kill -9 "$pid" 2>/dev/null || true
  done
  for pid in "${LT_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  # What the servers started in turn (a desktop shell's helpers) carries this
  # case's own runtime folder in its environment; nothing else does.
  lt_stop_by_runtime_dir
  [ -n "${LT_DIR:-}" ] && rm -rf "$LT_DIR"
}

# lt_recorded_jobs: LT_RUNNING, the recorded processes that still run as jobs
# of ours (called directly: the job table is not seen from a nested subshell).
lt_recorded_jobs() {
  local pid
  LT_RUNNING=()
  for pid in $(jobs -pr); do
    if [[ " ${LT_PIDS[*]} " == *" $pid "* ]]; then LT_RUNNING+=("$pid"); fi
  done
  return 0
}

# lt_of_this_case PID: the process's environment names this case's
# XDG_RUNTIME_DIR.
lt_of_this_case() {
  [ -n "${LT_DIR:-}" ] && grep -qzxF "XDG_RUNTIME_DIR=$LT_DIR/run" "/proc/$1/environ" 2>/dev/null
}

# lt_processes_of_runtime_dir: the processes whose environment names this
# case's XDG_RUNTIME_DIR.
lt_processes_of_runtime_dir() {
  [ -n "${LT_DIR:-}" ] || return 0
  local file pid
  # One grep over every process's environment (a NUL between variables).
  for file in $(grep -lzxF "XDG_RUNTIME_DIR=$LT_DIR/run" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${file#/proc/}
    pid=${pid%/environ}
    [ "$pid" = $$ ] || [ "$pid" = "$BASHPID" ] && continue
    echo "$pid"
  done
  return 0
}

lt_stop_by_runtime_dir() {
  local pid tries=30
  for pid in $(lt_processes_of_runtime_dir); do
    kill "$pid" 2>/dev/null || true
  done
  while [ -n "$(lt_processes_of_runtime_dir)" ] && [ $tries -gt 0 ]; do
    sleep 0.1
    tries=$((tries - 1))
  done
}

# lt_begin: a private home with the XDG folders, the program's path in $SKYLOOM.
lt_begin() {
  SKYLOOM=$1
  LT_DIR=$(mktemp -d /tmp/skyloom-linux.XXXXXX)
  chmod 755 "$LT_DIR"
  trap lt_cleanup EXIT
  export HOME=$LT_DIR/home
  mkdir -p "$HOME"
  unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CURRENT_DESKTOP WAYLAND_DISPLAY DISPLAY SWAYSOCK \
    HYPRLAND_INSTANCE_SIGNATURE DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
  export XDG_RUNTIME_DIR=$LT_DIR/run
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}

# run_skyloom ARGS...: the program's output in $out, its standard error in
# $err, its exit code in $rc.
run_skyloom() {
  rc=0
  out=$("$SKYLOOM" "$@" 2>"$LT_DIR/stderr") || rc=$?
  err=$(cat "$LT_DIR/stderr")
}

# field NAME: the value of the "NAME value" line of the last output.
field() {
  printf '%s\n' "$out" | sed -n "s/^$1 //p" | head -n 1
}

# file_uri PATH: the file URI of an absolute path, escaped as desktops expect.
file_uri() {
  python3 -c 'import pathlib,sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$1"
}

# lt_wait_file FILE [TENTHS]: until FILE is not empty.
lt_wait_file() {
  local file=$1 tries=${2:-100}
  until [ -s "$file" ]; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || return 1
    sleep 0.1
  done
}

# lt_xorg "WxH WxH ...": Xorg's dummy driver with those monitors side by side,
# through RandR; exports DISPLAY.
lt_xorg() {
  local sizes conf=$LT_DIR/xorg.conf display_file=$LT_DIR/display i
  read -r -a sizes <<<"$1"
  {
    echo 'Section "Device"'
    echo '  Identifier "card"'
    echo '  Driver "dummy"'
    echo '  VideoRam 32768'
    echo '  Option "Monitor-DUMMY0" "monitor0"'
    echo 'EndSection'
    echo 'Section "Monitor"'
    echo '  Identifier "monitor0"'
    echo '  HorizSync 5.0-1000.0'
    echo '  VertRefresh 5.0-200.0'
    local w=${sizes[0]%x*} h=${sizes[0]#*x}
    echo "  Modeline \"${sizes[0]}\" 10.0 $w $((w + 8)) $((w + 16)) $((w + 24)) $h $((h + 2)) $((h + 4)) $((h + 6))"
    echo 'EndSection'
    echo 'Section "Screen"'
    echo '  Identifier "screen"'
    echo '  Device "card"'
    echo '  Monitor "monitor0"'
    echo '  DefaultDepth 24'
    echo '  SubSection "Display"'
    echo '    Depth 24'
    echo '    Virtual 4096 2048'
    echo '  EndSubSection'
    echo 'EndSection'
    echo 'Section "ServerFlags"'
    echo '  Option "AutoAddDevices" "false"'
    echo 'EndSection'
  } >"$conf"
  Xorg -displayfd 3 -config "$conf" -logfile "$LT_DIR/xorg.log" -noreset -nolisten tcp \
    -novtswitch -sharevts 3>"$display_file" >/dev/null 2>&1 &
  LT_PIDS+=($!)
  lt_wait_file "$display_file" 300 || { echo "Xorg did not start" >&2; return 1; }
  DISPLAY=":$(head -n 1 "$display_file")"
  export DISPLAY
  local x=0
  for ((i = 0; i < ${#sizes[@]}; i++)); do
    w=${sizes[i]%x*}; h=${sizes[i]#*x}
    xrandr --newmode "m$i" 10.0 "$w" $((w + 8)) $((w + 16)) $((w + 24)) "$h" $((h + 2)) $((h + 4)) $((h + 6))
    xrandr --addmode "DUMMY$i" "m$i"
    xrandr --output "DUMMY$i" --mode "m$i" --pos "${x}x0"
    x=$((x + w))
  done
  xrandr --output DUMMY0 --primary
  # The screen shrinks to the monitors' bounding box.
  local tallest=0
  for size in "${sizes[@]}"; do h=${size#*x}; [ "$h" -gt $tallest ] && tallest=$h; done
  xrandr --fb "${x}x${tallest}" 2>/dev/null || true
}

# lt_root_png FILE: the root window's pixels as the X server holds them.
lt_root_png() {
  xwd -root -silent | convert xwd:- "PNG24:$1"
}

# lt_same_pixels A B [GEOMETRY]: no pixel differs (in B's region GEOMETRY of A).
lt_same_pixels() {
  local a=$1 b=$2 differing
  if [ $# -gt 2 ]; then
    convert "$a" -crop "$3" +repage "PNG24:$LT_DIR/crop.png"
    a=$LT_DIR/crop.png
  fi
  differing=$(compare -metric AE "$a" "$b" null: 2>&1) || true
  [ "$differing" = 0 ] || { echo "  $differing pixels differ ($1 / $2)" >&2; return 1; }
}

# lt_black FILE GEOMETRY: the region holds black only.
lt_black() {
  local max
  max=$(convert "$1" -crop "$2" +repage -format '%[fx:maxima]' info:)
  [ "$max" = 0 ] || { echo "  not black in $2 (max $max)" >&2; return 1; }
}

# lt_not_black FILE GEOMETRY: the region holds a scene (some bright pixels).
lt_not_black() {
  local mean
  mean=$(convert "$1" -crop "$2" +repage -format '%[fx:mean > 0.01 ? 1 : 0]' info:)
  [ "$mean" = 1 ] || { echo "  nearly black in $2" >&2; return 1; }
}

# lt_bus: a private D-Bus session bus; exports DBUS_SESSION_BUS_ADDRESS.
lt_bus() {
  local address_file=$LT_DIR/bus-address
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$address_file" >/dev/null 2>&1 &
  LT_PIDS+=($!)
  lt_wait_file "$address_file" || { echo "dbus-daemon did not start" >&2; return 1; }
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$address_file")
  export DBUS_SESSION_BUS_ADDRESS
}

# lt_recorder NAME LOG ARGS...: the test's stand-in for a desktop service.
lt_recorder() {
  local name=$1 log=$2; shift 2
  local ready=$LT_DIR/recorder-$name.ready
  "$DBUS_RECORDER" "$name" "$log" "$@" >"$ready" &
  LT_PIDS+=($!)
  lt_wait_file "$ready" || { echo "the recorder for $name did not start" >&2; return 1; }
}

# lt_history_newest: the newest History picture's path.
lt_history_newest() {
  ls -1 "$XDG_DATA_HOME/skyloom/history/"skyloom-*.png | sort | tail -n 1
}
