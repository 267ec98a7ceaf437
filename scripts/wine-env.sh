# Sourced by every script that runs Windows programs: the Wine loader they all
# call, a Wine prefix inside the build folder, an Xvfb display and a
# persistent, warmed-up wineserver. Call wine_env_start, then wine_env_stop
# when done (also installed as an EXIT trap).
# shellcheck shell=bash

# The 64-bit loader runs every program, 64-bit or 32-bit: it starts Wine's
# 32-bit loader for a 32-bit executable by itself. /usr/bin/wine is not used:
# once wine32 is installed it picks the 32-bit loader for everything. Wine's
# tools (reg, wineboot, winepath, cmd) run through it as "$WINE" reg ...
export WINE=/usr/lib/wine/wine64
# Debian's server wrapper, the one the loader itself starts: the 64-bit server.
export WINESERVER=/usr/lib/wine/wineserver

wine_env_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WINE_ENV_DIR=${WINE_ENV_DIR:-${SKYLOOM_BUILD:-$wine_env_root/build}/wine}
WINE_TEMPLATE=$WINE_ENV_DIR/template
export WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="winemenubuilder.exe=d"
# With SKYLOOM_WINE_X86=1 the prefixes are ready for 32-bit programs.
source "$wine_env_root/scripts/wine-x86.sh"

# Says in one line why Wine cannot run here.
wine_env_check() {
  local tool
  for tool in "$WINE" "$WINESERVER"; do
    if [ ! -x "$tool" ]; then
      echo "wine-env: $tool is missing (Debian's wine64 and libwine; scripts/setup.sh installs them)" >&2
      return 1
    fi
  done
}

# Creates the template prefix once; copies of it are cheap. Several scripts may
# ask at the same moment: the first makes it, the others wait for it.
wine_env_template() {
  wine_env_check || return 1
  mkdir -p "$WINE_ENV_DIR"
  local url_hook=$wine_env_root/tests/wine/log-url.sh log=$WINE_ENV_DIR/template.log
  (
    flock 9
    [ -f "$WINE_TEMPLATE/user.reg" ] && exit 0
    rm -rf "$WINE_TEMPLATE"
    export WINEPREFIX=$WINE_TEMPLATE
    unset DISPLAY
    "$WINE" wineboot -i >"$log" 2>&1 </dev/null
    "$WINESERVER" -w
    "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    "$WINE" reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$url_hook" /f >/dev/null 2>&1
    "$WINE" reg add 'HKCU\Software\Wine\WineBrowser' /v Mailers /d "$url_hook" /f >/dev/null 2>&1
    "$WINESERVER" -w
    [ -f "$WINE_TEMPLATE/user.reg" ]
  ) 9>"$WINE_ENV_DIR/template.lock" || {
    echo "wine-env: no prefix: the template $WINE_TEMPLATE was not made (wineboot -i: $(tail -n 2 "$log" 2>/dev/null | tr '\n' ' '))" >&2
    return 1
  }
  if wine_x86_wanted; then
    wine_x86_template "$WINE_TEMPLATE" "$WINE_TEMPLATE-x86" || return 1
  fi
}

# wine_xorg_config "WxH@X,Y ...": an Xorg configuration with one screen of the
# dummy video driver per monitor, joined by Xinerama at the given positions.
wine_xorg_config() {
  local i=0 monitor size x y w h
  printf 'Section "ServerFlags"\n  Option "DontVTSwitch" "true"\n  Option "AutoAddDevices" "false"\n'
  printf '  Option "AutoEnableDevices" "false"\n  Option "Xinerama" "on"\nEndSection\n'
  local layout='Section "ServerLayout"\n  Identifier "layout"\n'
  for monitor in $1; do
    size=${monitor%@*} x=${monitor#*@}
    y=${x#*,} x=${x%,*} w=${size%x*} h=${size#*x}
    # Timings only the dummy driver reads: about 60 frames a second.
    printf 'Section "Device"\n  Identifier "card%d"\n  Driver "dummy"\n  VideoRam %d\nEndSection\n' \
      "$i" $(( (w * h * 4 / 1024) + 4096 ))
    printf 'Section "Monitor"\n  Identifier "monitor%d"\n  HorizSync 1.0 - 10000.0\n  VertRefresh 1.0 - 1000.0\n' "$i"
    printf '  Modeline "%s" %d.00 %d %d %d %d %d %d %d %d\nEndSection\n' "$size" \
      $(( (w + 32) * (h + 3) * 60 / 1000000 + 1 )) "$w" $((w + 8)) $((w + 16)) $((w + 32)) "$h" $((h + 1)) $((h + 2)) $((h + 3))
    printf 'Section "Screen"\n  Identifier "screen%d"\n  Device "card%d"\n  Monitor "monitor%d"\n  DefaultDepth 24\n' "$i" "$i" "$i"
    printf '  SubSection "Display"\n    Depth 24\n    Modes "%s"\n    Virtual %d %d\n  EndSubSection\nEndSection\n' "$size" "$w" "$h"
    layout+="  Screen $i \"screen$i\" $x $y\n"
    i=$((i + 1))
  done
  printf "${layout}EndSection\n"
}

# wine_display_start SCREEN: starts the X server of the tests and exports
# DISPLAY; WINE_ENV_XVFB_PID is its process. SCREEN is one Xvfb screen "WxHxD",
# or monitors "WxH@X,Y WxH@X,Y ...", the first the primary, on Xorg with the
# dummy video driver: Xvfb's Xinerama puts every screen at 0,0. Wine sees such
# monitors only with wine_use_xinerama.
wine_display_start() {
  local screen=$1 attempt
  # An X server that ends before it names a display (two starting at the same
  # moment can reach for one number) is started once more.
  for attempt in 1 2 3; do
    wine_display_try "$screen" && return 0
    [ $? = 2 ] && return 1
  done
  return 1
}

# wine_display_try SCREEN: 0 started, 1 the server ended early (its log told),
# 2 it gave no display within a minute.
wine_display_try() {
  local screen=$1 display_file server log conf=
  display_file=$(mktemp)
  log=$(mktemp --suffix=.xlog)
  if [[ $screen == *@* ]]; then
    conf=$(mktemp --suffix=.conf)
    wine_xorg_config "$screen" >"$conf"
    server=Xorg
    # Started by root it takes the configuration from anywhere, and without a
    # console it shares the current one.
    Xorg -displayfd 3 -config "$conf" -logfile "${conf%.conf}.log" -noreset -nolisten tcp \
      -novtswitch -sharevts 3>"$display_file" >"$log" 2>&1 &
  else
    server=Xvfb
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$display_file" >"$log" 2>&1 &
  fi
  WINE_ENV_XVFB_PID=$!
  local deadline=$((SECONDS + 60))
  until [ -s "$display_file" ]; do
    if ! kill -0 "$WINE_ENV_XVFB_PID" 2>/dev/null; then
      wait "$WINE_ENV_XVFB_PID" 2>/dev/null
      echo "wine-env: no display: $server $screen ended before it named one (exit $?):" \
        "$(grep -E '\(EE\) [A-Za-z]' "$log" | grep -v 'Please also check' | tail -n 2 | tr '\n' ' ')${conf:+(log ${conf%.conf}.log)}" >&2
      WINE_ENV_XVFB_PID=
      rm -f "$display_file" "$log"
      return 1
    fi
    if [ $SECONDS -gt $deadline ]; then
      echo "wine-env: no display: $server $screen named none within 60 s" >&2
      rm -f "$display_file" "$log"
      return 2
    fi
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$display_file")"
  rm -f "$display_file" "$log"
}

# wine_use_xinerama: Wine takes the monitors from Xinerama instead of RandR,
# and leaves VidMode alone (Wine 8 crashes reading the modes of several Xorg
# screens through it). Before any process of the prefix runs.
wine_use_xinerama() {
  printf '\n[Software\\\\Wine\\\\X11 Driver] 0\n"UseXRandR"="N"\n"UseXVidMode"="N"\n' >>"$WINEPREFIX/user.reg"
}

# wine_env_start [PREFIX_DIR] [SCREEN]  e.g. wine_env_start "$dir/prefix" 1920x1080x24
# With WINE_ENV_DESKTOP=WxH every program of the prefix runs in a virtual
# desktop of that size, with a taskbar and its notification area.
wine_env_start() {
  local prefix
  prefix=$(realpath -m "${1:-$WINE_ENV_DIR/prefix}")
  local screen=${2:-1920x1080x24}
  wine_env_template || return 1
  local template=$WINE_TEMPLATE
  wine_x86_wanted && template=$WINE_TEMPLATE-x86
  rm -rf "$prefix"
  cp -a "$template" "$prefix" ||
    { echo "wine-env: no prefix: $template could not be copied to $prefix" >&2; return 1; }
  export WINEPREFIX=$prefix
  # From here on everything started is stopped again, on any way out.
  trap wine_env_stop EXIT
  # The server picks a free display itself and reports it: no race with other
  # helpers or worktrees starting theirs at the same moment.
  wine_display_start "$screen" || return 1
  [[ $screen == *@* ]] && wine_use_xinerama
  if [ -n "${WINE_ENV_DESKTOP:-}" ]; then
    # Set before anything runs in the prefix: mixing desktops in one server
    # session goes wrong.
    "$WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d shell /f >/dev/null 2>&1 </dev/null
    "$WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v shell /d "$WINE_ENV_DESKTOP" /f \
      >/dev/null 2>&1 </dev/null
    "$WINESERVER" -k >/dev/null 2>&1 || true
    "$WINESERVER" -w >/dev/null 2>&1 || true
  fi
  # What the server and wineboot say, Wine's errors with it, stays beside the
  # prefix, and its last lines go with a failure (a retry starts afresh).
  local start_log=$prefix-start.log status=0
  "$WINESERVER" -p </dev/null >/dev/null 2>"$start_log" || status=$?
  if [ $status != 0 ]; then
    echo "wine-env: no server: wineserver -p did not start for $WINEPREFIX (exit $status):" \
      "$(tail -n 3 "$start_log" | tr '\n' ' ')" >&2
    return 1
  fi
  WINEDEBUG=-all,err+all "$WINE" wineboot </dev/null >/dev/null 2>>"$start_log" || status=$?
  if [ $status != 0 ]; then
    echo "wine-env: no server: wineboot of $WINEPREFIX failed (exit $status):" \
      "$(tail -n 3 "$start_log" | tr '\n' ' ')" >&2
    return 1
  fi
}

wine_env_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    "$WINESERVER" -k >/dev/null 2>&1 || true
    "$WINESERVER" -w >/dev/null 2>&1 || true
  fi
  if [ -n "${WINE_ENV_XVFB_PID:-}" ]; then
    # Only while it runs: the number of a server that has ended may belong to
    # another process by now.
    if [[ " $(jobs -pr | tr '\n' ' ') " == *" $WINE_ENV_XVFB_PID "* ]]; then
      kill "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    fi
    wait "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    WINE_ENV_XVFB_PID=
  fi
}
