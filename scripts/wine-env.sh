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
  local url_hook=$wine_env_root/tests/wine/log-url.sh
  (
    flock 9
    [ -f "$WINE_TEMPLATE/user.reg" ] && exit 0
    rm -rf "$WINE_TEMPLATE"
    export WINEPREFIX=$WINE_TEMPLATE
    unset DISPLAY
    "$WINE" wineboot -i >/dev/null 2>&1 </dev/null
    "$WINESERVER" -w
    "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    "$WINE" reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$url_hook" /f >/dev/null 2>&1
    "$WINE" reg add 'HKCU\Software\Wine\WineBrowser' /v Mailers /d "$url_hook" /f >/dev/null 2>&1
    "$WINESERVER" -w
  ) 9>"$WINE_ENV_DIR/template.lock"
}

# wine_env_start [PREFIX_DIR] [SCREEN]  e.g. wine_env_start "$dir/prefix" 1920x1080x24
# With WINE_ENV_DESKTOP=WxH every program of the prefix runs in a virtual
# desktop of that size, with a taskbar and its notification area.
wine_env_start() {
  local prefix
  prefix=$(realpath -m "${1:-$WINE_ENV_DIR/prefix}")
  local screen=${2:-1920x1080x24}
  wine_env_template || return 1
  rm -rf "$prefix"
  cp -a "$WINE_TEMPLATE" "$prefix"
  export WINEPREFIX=$prefix
  # From here on everything started is stopped again, on any way out.
  trap wine_env_stop EXIT
  # Xvfb picks a free display itself and reports it: no race with other
  # helpers or worktrees starting theirs at the same moment.
  local display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  WINE_ENV_XVFB_PID=$!
  local tries=0
  until [ -s "$display_file" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 300 ] || ! kill -0 "$WINE_ENV_XVFB_PID" 2>/dev/null; then
      rm -f "$display_file"
      echo "Xvfb did not start" >&2
      return 1
    fi
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$display_file")"
  rm -f "$display_file"
  if [ -n "${WINE_ENV_DESKTOP:-}" ]; then
    # Set before anything runs in the prefix: mixing desktops in one server
    # session goes wrong.
    "$WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d shell /f >/dev/null 2>&1 </dev/null
    "$WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v shell /d "$WINE_ENV_DESKTOP" /f \
      >/dev/null 2>&1 </dev/null
    "$WINESERVER" -k >/dev/null 2>&1 || true
    "$WINESERVER" -w >/dev/null 2>&1 || true
  fi
  "$WINESERVER" -p </dev/null >/dev/null 2>&1
  "$WINE" wineboot </dev/null >/dev/null 2>&1
}

wine_env_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    "$WINESERVER" -k >/dev/null 2>&1 || true
    "$WINESERVER" -w >/dev/null 2>&1 || true
  fi
  if [ -n "${WINE_ENV_XVFB_PID:-}" ]; then
    kill "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    wait "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    WINE_ENV_XVFB_PID=
  fi
}
